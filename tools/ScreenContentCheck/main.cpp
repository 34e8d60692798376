// screen_content_check --content <content dir> [--stamp <file>]
// Prints every fault of the screens' texts and sprites and fails; writes the stamp when all is well.
#include <fstream>
#include <iostream>
#include <string>

#include "tools/ScreenContentCheck/ScreenContentCheck.h"

int main(int argc, char** argv) {
    std::string content, stamp;
    bool usable = argc % 2 == 1;
    for (int i = 1; usable && i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--content")
            content = argv[i + 1];
        else if (flag == "--stamp")
            stamp = argv[i + 1];
        else
            usable = false;
    }
    if (!usable || content.empty()) {
        std::cerr << "usage: screen_content_check --content <dir> [--stamp <file>]\n";
        return 2;
    }
    auto faults = ScreenCheck::CheckAll(content);
    for (const std::string& f : faults) std::cerr << f << "\n";
    if (!faults.empty()) return 1;
    if (!stamp.empty() && !(std::ofstream(stamp) << "ok\n")) {
        std::cerr << "cannot write " << stamp << "\n";
        return 1;
    }
    return 0;
}
