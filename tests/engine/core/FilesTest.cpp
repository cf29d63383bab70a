/*
 * Checks ReadFile and IsReadableFile against real files in a temporary folder that is made before
 * each test and removed with its contents afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Files.h"

using namespace eng;

namespace {

struct FilesTest : ::testing::Test {
    // The process id in the name keeps test processes that run side by side out of each other's
    // folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("eureka-files-" + std::to_string(getpid()));
    void SetUp() override { std::filesystem::create_directories(dir / "folder"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(FilesTest, ReadsWholeFilesByteForByte) {
    // Zero bytes, line ends and a file larger than one read chunk come back unchanged.
    std::string big(200 * 1024 + 7, 'x');
    for (size_t i = 0; i < big.size(); i += 997) big[i] = static_cast<char>(i % 251);
    // The length 6 is given because the literal holds a zero byte, where a plain C string would
    // end.
    for (const std::string& bytes : {std::string(), std::string("a\0b\r\nc", 6), big}) {
        std::string path = Write("file.bin", bytes);
        // The old text must be replaced, not appended to, even by an empty file.
        std::string out = "old";
        ASSERT_TRUE(ReadFile(path, out));
        EXPECT_EQ(out, bytes);
        EXPECT_TRUE(IsReadableFile(path));
    }
}

TEST_F(FilesTest, MissingFilesAndFoldersAreNotRead) {
    for (const std::string& path : {(dir / "missing.json").string(), (dir / "folder").string(), std::string()}) {
        std::string out = "kept";
        EXPECT_FALSE(ReadFile(path, out)) << path;
        EXPECT_EQ(out, "kept") << path;
        EXPECT_FALSE(IsReadableFile(path)) << path;
    }
}

}  // namespace
