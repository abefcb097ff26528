#pragma once
// A home directory that is also the working directory, an AppState on it, and pictures
// and setup records to put there.

#include <cstdint>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "support/scripted_toolkit.h"
#include "support/temp_dir.h"

namespace korvelin::test {

struct AppFixture {
    TempDir home;
    AppState state;
    ScriptedToolkit ui;

    AppFixture() {
        state.session.workingDirectory = [this] { return home.path(); };
    }
};

// A device-independent bitmap file: 14-byte file header, information header of
// `headerSize` bytes, 2^bpp colour entries (entry i = blue i, green 2i, red 3i) and
// pixel rows whose bytes count up from 0 (rows of `row` bytes when given).
struct PictureShape {
    int width = 4;
    int height = 3;
    int bitsPerPixel = 8;
    std::uint32_t headerSize = 40;
    std::uint32_t compression = 0;
    std::size_t cutBytes = 0;  // bytes removed from the end
};
std::vector<unsigned char> pictureFile(const PictureShape& def);

SetupRecord setupRecord(const std::string& pilot, int distanceUnit, int fuelUnit, int sceneryFlag = 0);

}  // namespace korvelin::test
