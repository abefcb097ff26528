#pragma once
// A fresh temporary directory for one test, removed with everything in it afterwards.

#include <string>
#include <vector>

namespace korvelin::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory, ending in '/'.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }

    void writeBytes(const std::string& name, const std::vector<unsigned char>& bytes) const;
    std::vector<unsigned char> readBytes(const std::string& name) const;
    std::string readText(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Names of the entries, sorted.
    std::vector<std::string> entries() const;

private:
    std::string path_;
};

}  // namespace korvelin::test
