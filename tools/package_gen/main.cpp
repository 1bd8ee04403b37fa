// package_gen: writes the 34 character packages.
//   package_gen <folder>          writes the files into <folder>
//   package_gen --check <folder>  exits 1 when the files there differ from a fresh generation
//   package_gen --dump <class>    prints the text art of one class, frames separated by "----"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "composer.h"
#include "package_writer.h"

namespace {

// A file that cannot be opened gives an empty vector. Generated packages are never empty, so
// --check reports a missing file as differing.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Exit codes: 0 for success, 1 for a difference, a failed write or an exception, 2 for a missing
// folder.
int main(int argc, char** argv) {
    using namespace package_gen;
    try {
        std::string a1 = argc > 1 ? argv[1] : "";
        if (a1 == "--dump" && argc > 2) {
            std::set<std::string> used;
            for (const auto& f : allFamilies()) {
                // Composing happens before the class name is compared, because the skipped
                // families must still fill `used`. Otherwise the dump could show texts that the
                // real packages replaced by a redraw.
                auto frames = composeFamily(f, used);
                if (f.className != argv[2]) continue;
                for (const auto& art : frames) std::cout << art << "\n----\n";
            }
            return 0;
        }
        bool check = a1 == "--check";
        std::string folder = check ? (argc > 2 ? argv[2] : "") : a1;
        if (folder.empty()) {
            std::cerr << "usage: package_gen [--check] <folder> | --dump <class>\n";
            return 2;
        }
        auto files = generateAll();
        int differing = 0;
        // Checking goes on after a difference so that one run names all the stale files, whereas
        // writing stops at the first file that fails.
        for (const auto& f : files) {
            std::string path = folder + "/" + f.fileName;
            if (check) {
                if (readFile(path) != f.bytes) {
                    std::cerr << path << ": differs from the generator's output\n";
                    ++differing;
                }
            } else {
                std::ofstream out(path, std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(f.bytes.data()),
                          static_cast<std::streamsize>(f.bytes.size()));
                if (!out) {
                    std::cerr << path << ": cannot be written\n";
                    return 1;
                }
            }
        }
        std::printf("%zu packages, digest %016llx\n", files.size(),
                    static_cast<unsigned long long>(digestOf(files)));
        // The count stays 0 when writing, so this yields 1 only for a check.
        return differing ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << "package_gen: " << e.what() << "\n";
        return 1;
    }
}
