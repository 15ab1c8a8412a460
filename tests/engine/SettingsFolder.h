#pragma once
// A fresh folder for a settings file per test, removed afterwards even when
// a test took its permissions away.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

class SettingsFolder : public ::testing::Test {
protected:
    explicit SettingsFolder(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / (prefix_ + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        file = dir / "settings.json";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir, ec);
    }
    // The names in a folder (the settings folder by default), sorted.
    std::vector<std::string> Files(const std::filesystem::path& in) const {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(in)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> Files() const { return Files(dir); }

    std::filesystem::path dir, file;

private:
    std::string prefix_;
};
