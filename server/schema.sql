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
-- The news and icons every login answers with: the newest news row, and the icon slots in
-- order. A fresh server welcomes players with one news and its three own icons.
CREATE TABLE login_news (
  id           INTEGER PRIMARY KEY,
  body         TEXT NOT NULL,          -- the message (HTML) followed by its link
  created_ms   REAL NOT NULL
);
CREATE TABLE login_icons (
  slot         INTEGER PRIMARY KEY,    -- 0 to 5, left to right
  link_ios     TEXT NOT NULL,
  link_android TEXT NOT NULL,
  picture      TEXT NOT NULL           -- a path under the app's folder, or a full address
);
INSERT INTO login_news (body, created_ms) VALUES
  ('<font size=''24''>Welcome! / ようこそ！</font> {domain}api/news.php', 0);
INSERT INTO login_icons (slot, link_ios, link_android, picture) VALUES
  (0, '{domain}api/news.php?icon=0', '{domain}api/news.php?icon=0', 'api/icon.php?n=0'),
  (1, '{domain}api/news.php?icon=1', '{domain}api/news.php?icon=1', 'api/icon.php?n=1'),
  (2, '{domain}api/news.php?icon=2', '{domain}api/news.php?icon=2', 'api/icon.php?n=2');

-- Players as the ranking knows them, and every score they sent. day is the server's local
-- day "YYYY-MM-DD", week the day its week began (Monday).
CREATE TABLE players (
  uid          TEXT PRIMARY KEY,
  user_name    TEXT NOT NULL,
  avatar       INTEGER NOT NULL,
  rare2        INTEGER NOT NULL,
  last_seen    REAL NOT NULL
);
CREATE TABLE scores (
  uid          TEXT NOT NULL,
  stage        INTEGER NOT NULL,
  progress     INTEGER NOT NULL,
  day          TEXT NOT NULL,
  week         TEXT NOT NULL,
  sent_at      REAL NOT NULL
);
CREATE INDEX scores_by_day ON scores (day, stage);
CREATE INDEX scores_by_week ON scores (week, stage);
CREATE INDEX scores_by_stage ON scores (stage);
CREATE INDEX scores_by_player ON scores (uid, sent_at);

-- version 3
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

-- version 4
-- Invitation codes: a player's code (their id) is registered when they show it. Each player,
-- and each device with an id of its own, redeems one code once.
CREATE TABLE invite_codes (
  code         TEXT PRIMARY KEY,      -- the inviting player's id
  created_ms   REAL NOT NULL
);
CREATE TABLE invites (
  uid          TEXT PRIMARY KEY,      -- the invited player
  code         TEXT NOT NULL,
  real_dev     TEXT NOT NULL,         -- the device's own id; '' when it has none
  created_ms   REAL NOT NULL
);
CREATE UNIQUE INDEX invites_by_device ON invites (real_dev) WHERE real_dev <> '';

-- A player's save-data text on its way to a new phone: the latest upload, taken once within
-- 24 hours of it (at, ms).
CREATE TABLE transfers (
  uid          TEXT PRIMARY KEY,
  text         TEXT NOT NULL,
  at           REAL NOT NULL,
  taken        INTEGER NOT NULL DEFAULT 0
);

-- Repairs the operator enters for one player: server-push lines, offered until the game
-- acknowledges them.
CREATE TABLE repairs (
  id           INTEGER PRIMARY KEY,
  uid          TEXT NOT NULL,
  lines        TEXT NOT NULL,
  created_ms   REAL NOT NULL,
  done_ms      REAL                   -- null while waiting
);
CREATE INDEX repairs_waiting ON repairs (uid, done_ms, id);
