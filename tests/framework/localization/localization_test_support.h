// Helpers for localization tests: a throw-away localization root with tables and pictures written on demand.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/platform/velora_home_fixture.h"
#include "engine/render/image.h"
#include "framework/localization/localization_manager.h"

namespace FrameworkTest {

// A fresh VELORA_HOME (so the settings start empty) and a localization root the manager reads from.
class LocalizationFixture : public Engine::Testing::VeloraHomeFixture {
protected:
    LocalizationFixture() : _root(Home() / "Localization") {
        std::filesystem::create_directories(_root);
        Tessel::LocalizationManager::SetRootFolder(_root);
    }
    ~LocalizationFixture() override { Tessel::LocalizationManager::SetRootFolder({}); }

    [[nodiscard]] const std::filesystem::path& Root() const { return _root; }

    // Writes `text` byte for byte as <root>/<folder>/locale.csv.
    void WriteTable(std::string_view folder, std::string_view text) const {
        WriteFile(_root / std::string(folder) / "locale.csv", text);
    }
    // Writes a PNG picture of the given size, filled with one colour.
    void WritePicture(const std::filesystem::path& relative, int width, int height) const {
        std::filesystem::create_directories((_root / relative).parent_path());
        std::string error;
        ASSERT_TRUE(Engine::ImageFile::SavePng(Engine::Image(width, height, {1, 0, 0, 1}), _root / relative, error))
            << error;
    }
    void WriteFile(const std::filesystem::path& file, std::string_view bytes) const {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path _root;
};

}  // namespace FrameworkTest
