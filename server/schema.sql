-- The local game server's database. Each block below is one version of the schema; the server
-- applies, in one transaction each, the blocks above the database's PRAGMA user_version and then
-- records the new version. Never edit a block that has shipped: add a new one.

-- version 1
CREATE TABLE backups (
  id           INTEGER PRIMARY KEY,
  token        TEXT NOT NULL UNIQUE,  -- the secret part of the restore address
  dev_key      TEXT NOT NULL,         -- the device's own id; never empty or "null"
  uid          TEXT NOT NULL,
  user_name    TEXT NOT NULL,
  backup_count INTEGER NOT NULL,
  ver          TEXT NOT NULL,
  all_data     TEXT NOT NULL,
  created_ms   REAL NOT NULL
);
CREATE INDEX backups_by_device ON backups (dev_key, id);
CREATE INDEX backups_by_player ON backups (uid, id);

-- Store changes waiting for one player, sent with the next server time they ask for.
CREATE TABLE pushes (
  id           INTEGER PRIMARY KEY,
  uid          TEXT NOT NULL,
  lines        TEXT NOT NULL,
  created_ms   REAL NOT NULL,
  delivered_ms REAL                   -- null until sent
);
CREATE INDEX pushes_waiting ON pushes (uid, delivered_ms, id);

-- Gifts for a day (a day is "YYYY-MM-DD" in the server's local time). A day without a row gets
-- the standing daily gift of one gem.
CREATE TABLE gifts (
  day          TEXT PRIMARY KEY,
  event_count  TEXT NOT NULL,
  key          TEXT NOT NULL,
  count        INTEGER NOT NULL,
  msg_jp       TEXT NOT NULL,
  msg_en       TEXT NOT NULL
);

-- A player's result in one day's event ranking: rows of tab-separated cells as the game reads them.
CREATE TABLE event_results (
  log_file_name TEXT NOT NULL,
  uid           TEXT NOT NULL,
  rows          TEXT NOT NULL,
  PRIMARY KEY (log_file_name, uid)
);

-- version 2
-- Free presents between players: one a day from a sender to a target. state 0: waiting for
-- the target, 1: accepted (a reply waits for the sender), 2: the reply was collected,
-- 3: deleted by the target. The sender's name and avatar travel with the row.
CREATE TABLE presents (
  id           INTEGER PRIMARY KEY,
  sender       TEXT NOT NULL,
  target       TEXT NOT NULL,
  day          TEXT NOT NULL,
  state        INTEGER NOT NULL DEFAULT 0,
  sender_name  TEXT NOT NULL,
  avatar       TEXT NOT NULL,
  rare2        TEXT NOT NULL,
  created_ms   REAL NOT NULL,
  UNIQUE (sender, target, day)
);
CREATE INDEX presents_by_target ON presents (target, state);
