// Run by the build: takes the weights of the German order from the
// collator and writes them as a C++ string the programs are built with.
#include "platform/sortiergewichte.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include <unicode/ucol.h>
#include <unicode/uclean.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <file>\n";
        return 2;
    }
    std::string text;
    try {
        UCollator* c = plat::sortierOrdnungOeffnen();
        text = plat::Sortiergewichte::ausOrdnung(c).alsText();
        ucol_close(c);
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    u_cleanup();
    const std::string neu = std::string(argv[1]) + ".neu";
    {
        std::ofstream f(neu, std::ios::binary | std::ios::trunc);
        f << "// Made by the build from the collation library; not edited by hand.\n"
          << "constexpr char kEingebauteSortiergewichte[] = R\"gewichte(" << text << ")gewichte\";\n";
        if (!f.flush()) {
            std::cerr << argv[0] << ": cannot write " << neu << '\n';
            return 1;
        }
    }
    if (std::rename(neu.c_str(), argv[1]) != 0) {
        std::cerr << argv[0] << ": cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
