// Whole files. Bytes are held in std::string throughout the project.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Throws an Error that names the file.
std::string ReadFile(const std::string& path);

/// Makes the folders, writes beside the file and renames, so that no reader ever sees half of it.
void WriteFile(const std::string& path, std::string_view bytes);

/// A new, empty folder that is removed with everything in it when this object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

}  // namespace engine
