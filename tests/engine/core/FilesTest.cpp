#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/MappedFile.h"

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

TEST_F(FilesTest, OnlyRegularFilesWithinTheirKindsSizeAreRead) {
    // A FIFO would block the read for ever and a device never ends: both are refused before reading.
    std::string fifo = (dir / "fifo.json").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        FileKind kind;
        const char* why;
    } cases[] = {
        {fifo, FileKind::Content, "not a regular file (a FIFO)"},
        {"/dev/zero", FileKind::Picture, "not a regular file (a device)"},
        {(dir / "folder").string(), FileKind::Font, "not a regular file (a folder)"},
        {(dir / "missing").string(), FileKind::Script, "no such file"},
        {Write("big.txt", std::string(MaxFileBytes(FileKind::Script) + 1, 'x')), FileKind::Script,
         "the file is 1024 KB, more than the 1 MB an input script may be"},
    };
    for (const Case& c : cases) {
        std::string out = "kept", why;
        EXPECT_FALSE(ReadFile(c.path, out, c.kind, &why)) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
        EXPECT_EQ(out, "kept") << c.path;
        std::string mappedWhy;  // fonts are mapped instead: the same refusals
        EXPECT_FALSE(MappedFile::Open(c.path, c.kind, &mappedWhy)) << c.path;
        EXPECT_EQ(mappedWhy, c.why) << c.path;
    }
    EXPECT_FALSE(IsReadableFile(fifo));
    EXPECT_FALSE(IsReadableFile("/dev/zero"));
    // Exactly at the limit is still read; the same bytes as a content file (a larger limit) too.
    std::string atLimit = Write("limit.txt", std::string(MaxFileBytes(FileKind::Script), 'y'));
    std::string out;
    EXPECT_TRUE(ReadFile(atLimit, out, FileKind::Script));
    EXPECT_EQ(out.size(), MaxFileBytes(FileKind::Script));
    EXPECT_TRUE(ReadFile(atLimit, out));
}

}  // namespace

// Fonts are mapped rather than read: the same bytes, kept while the mapping lives.
TEST_F(FilesTest, MappedFilesGiveTheFilesBytesAndOutliveTheFile) {
    std::string bytes(300 * 1024 + 3, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 253);
    std::string path = Write("font.ttf", bytes);
    auto file = MappedFile::Open(path, FileKind::Font);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->mapped());
    std::filesystem::remove(path);  // a mapping keeps what it maps
    ASSERT_EQ(file->size(), bytes.size());
    EXPECT_EQ(std::string(file->data(), file->size()), bytes);
    // An empty file cannot be mapped; it is read (as nothing).
    auto empty = MappedFile::Open(Write("empty.ttf", ""), FileKind::Font);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 0u);
}
