// Writes the atlas page of one world to standard output, until the program's
// own command line takes --html: atlas_page WORLD > atlas.html

#include <iostream>

#include "app/html_atlas.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: atlas_page WORLD > atlas.html\n";
        return 2;
    }
    return ba::writeHtmlAtlas(argv[1], std::cout, std::cerr);
}
