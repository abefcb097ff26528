// Builds the sample data shipped with the program:
//   make_sample_data aircraft TABLE OUT   Aircraft.dat from the text table
//   make_sample_data picture OUT          KORVELIN.BMP, the main window's background
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "maintenance/aircraft_table.h"
#include "maintenance/background_picture.h"
#include "storage/record_file.h"

// The mode is chosen by the first argument together with an exact argument count. An unknown mode
// or a wrong count prints the usage and returns 2, and any exception returns 1.
int main(int argc, char** argv) {
    using namespace korvelin;
    const std::string what = argc > 1 ? argv[1] : "";
    try {
        if (what == "aircraft" && argc == 4) {
            // The whole table is read in binary through rdbuf, so its bytes reach
            // parseAircraftTable unchanged.
            std::ifstream in(argv[2], std::ios::binary);
            if (!in) throw std::runtime_error(std::string("cannot read ") + argv[2]);
            std::ostringstream text;
            text << in.rdbuf();
            writeAllRecords(argv[3], parseAircraftTable(text.str()));
            return 0;
        }
        if (what == "picture" && argc == 3) {
            // The picture is generated in memory at 1280 by 800. trunc replaces any existing file,
            // and a failed open also leaves the stream failed, so the single check after the write
            // catches both.
            const std::vector<unsigned char> bytes = makeBackgroundPicture(1280, 800);
            std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << "make_sample_data: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: make_sample_data aircraft TABLE OUT | picture OUT\n";
    return 2;
}
