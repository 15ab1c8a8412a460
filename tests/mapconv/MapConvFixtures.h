/*
 * Gives each map tool test a temporary folder, with helpers that put images or text into it and
 * read results back. SetUp creates the folder, the write helpers take paths relative to it and
 * create parent folders as needed, and TearDown removes the whole tree. A sketch is drawn into an
 * image and saved through WritePng, so the tool meets it as a PNG file.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "tools/mapconv/LevelImage.h"
#include "tools/mapconv/LevelSketch.h"

// A fresh folder per test, removed afterwards, so no test writes into the
// shipped assets or sees another test's files.
class MapConvTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("ashgrove-mapconv-" + std::to_string(rd()) + "-" +
                                                         std::to_string(rd()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code the removal does not throw, so a leftover folder cannot fail a test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    const std::filesystem::path& Dir() const { return dir_; }

    std::filesystem::path WritePng(const std::string& relative, const LevelImage& image) {
        std::filesystem::path file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::string error;
        // ASSERT macros need a void function, so a failed save is recorded and the path is
        // returned all the same.
        EXPECT_TRUE(SaveLevelImagePng(file, image, &error)) << error;
        return file;
    }

    std::filesystem::path WriteSketch(const std::string& relative, const std::vector<std::string>& rows) {
        std::string error;
        LevelImage image = SketchLevelImage(rows, &error);
        EXPECT_TRUE(error.empty()) << error;
        return WritePng(relative, image);
    }

    std::filesystem::path WriteText(const std::string& relative, const std::string& text) {
        std::filesystem::path file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps image bytes from being changed by line-end translation.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    std::string Read(const std::filesystem::path& file) const { return Engine::ReadFile(file).value_or("<missing>"); }

    std::vector<std::string> FilesIn(const std::filesystem::path& folder) const {
        std::vector<std::string> names;
        // A folder that was never created counts as empty; iterating over it would throw.
        if (!std::filesystem::exists(folder)) return names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path dir_;
};
