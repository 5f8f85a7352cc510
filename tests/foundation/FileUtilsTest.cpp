/*
 * Exercises path handling, pattern matching, folder search, copying, moving and hashing against
 * real files on disk. A new temporary folder is made before each test body and deleted with its
 * contents afterwards, so no test sees files left by another. Test files are written under that
 * folder and their full paths passed to the calls under test. After a copy or move, the bytes are
 * read back, because the returned flag alone would not show what happened to the data.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/FileUtils.h"

namespace {

namespace fs = std::filesystem;
using foundation::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last six characters are the placeholder mkdtemp fills in.
        std::string pattern = (fs::temp_directory_path() / ("fileutils-" + std::string(6, 'X'))).string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real folder name only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    std::string Write(const std::string& relative, const std::string& content) {
        const fs::path path = root / relative;
        // An ofstream does not create missing folders. Without this step, writing "sub/deep.png"
        // would fail silently and leave no file.
        fs::create_directories(path.parent_path());
        // The stream is a temporary, so it is closed at the end of this statement and the content
        // can be read by the time the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string At(const std::string& relative) const { return (root / relative).string(); }

    fs::path root;
};

TEST_F(FileUtilsTest, PathParts) {
    EXPECT_EQ(FileUtils::GetFileName("a/b/c.tar.gz"), "c.tar.gz");
    // Just the last extension is removed, so "c.tar.gz" keeps its ".tar".
    EXPECT_EQ(FileUtils::GetFileNameWithoutExtension("a/b/c.tar.gz"), "c.tar");
    EXPECT_EQ(FileUtils::GetDirectoryName("a/b/c.txt"), "a/b");
    EXPECT_EQ(FileUtils::GetDirectoryName("c.txt"), "");
    EXPECT_EQ(FileUtils::CombinePath("a/b", "c.txt"), "a/b/c.txt");
    // An absolute second path replaces the first instead of being appended to it.
    EXPECT_EQ(FileUtils::CombinePath("a/b", "/abs/c.txt"), "/abs/c.txt");
    EXPECT_EQ(FileUtils::RegexOfFileType("png"), "\\.png$");
    EXPECT_EQ(FileUtils::RegexOfFileType(".png"), "\\.png$");
}

TEST_F(FileUtilsTest, IsMatchWithIncludeAndExcludePatterns) {
    struct Case {
        std::string path;
        std::string match;
        std::string exclude;
        bool matches;
    };
    // A path must pass the include pattern and must not hit the exclude pattern: "a/b.png" is
    // refused by "^a/" although the include pattern accepts it. An empty exclude string excludes
    // nothing.
    const std::vector<Case> cases = {
        {"a/b.png", FileUtils::RegexPng, "", true},
        {"a/b.jpg", FileUtils::RegexPng, "", false},
        {"a/b.jpg", FileUtils::RegexJpgPng, "", true},
        {"a/b.png", FileUtils::RegexAny, "^a/", false},
        {"c/b.png", FileUtils::RegexNone, "^a/", true},
        {"", FileUtils::RegexPng, "", true},  // an empty path passes the include test
        {"a/b.png.bak", FileUtils::RegexPng, "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileUtils::IsMatch(c.path, c.match, c.exclude), c.matches) << c.path << " ~ " << c.match;
    }
    // An unclosed group is an invalid pattern, which is reported as an exception and not as a
    // failed match.
    EXPECT_THROW(FileUtils::IsMatch("a", "(", ""), std::invalid_argument);
}

TEST_F(FileUtilsTest, FindFilesByDepthAndPattern) {
    const std::string top = Write("top.png", "1");
    Write("notes.txt", "2");
    const std::string deep = Write("sub/deep.png", "3");
    const std::string folder = root.string();

    // Comparing vectors makes the order part of the check: "sub/deep.png" comes before "top.png".
    EXPECT_EQ(FileUtils::FindFiles(folder, false, FileUtils::RegexPng), (std::vector<std::string>{deep, top}));
    // A depth of 1 reaches the folder's own files but not those in "sub", and a depth of 0 reaches
    // neither.
    EXPECT_EQ(FileUtils::FindFiles(folder, false, FileUtils::RegexPng, "", 1), (std::vector<std::string>{top}));
    EXPECT_TRUE(FileUtils::FindFiles(folder, false, FileUtils::RegexPng, "", 0).empty());
    // The folder itself comes first when it matches.
    EXPECT_EQ(FileUtils::FindFiles(folder, false, "", "\\.(txt|png)$", 1), (std::vector<std::string>{folder}));
    EXPECT_EQ(FileUtils::FindFiles(folder, true), (std::vector<std::string>{folder}));
    EXPECT_TRUE(FileUtils::FindFiles(top, true).empty());
    EXPECT_EQ(FileUtils::FindFiles(top, false), (std::vector<std::string>{top}));
    EXPECT_TRUE(FileUtils::FindFiles(At("missing"), false).empty());

    // This overload adds to the caller's list, so the entry already there must stay in front.
    std::vector<std::string> found = {"kept"};
    FileUtils::FindFiles(top, false, found);
    EXPECT_EQ(found, (std::vector<std::string>{"kept", top}));
}

TEST_F(FileUtilsTest, MakePathCreatesParents) {
    EXPECT_TRUE(FileUtils::MakePath(At("x/y/z")));
    EXPECT_TRUE(fs::is_directory(At("x/y/z")));
    EXPECT_TRUE(FileUtils::MakePath(""));
    const std::string file = Write("plain", "f");
    // A regular file cannot be the parent of a folder, so the result is false.
    EXPECT_FALSE(FileUtils::MakePath(file + "/below"));
}

TEST_F(FileUtilsTest, CopyFileCheckedRespectsOverwriteAndFolders) {
    const std::string src = Write("src.txt", "new");
    const std::string dst = Write("dst.txt", "old");
    EXPECT_FALSE(FileUtils::CopyFileChecked(src, dst, false));
    EXPECT_EQ(Read(dst), "old");
    EXPECT_TRUE(FileUtils::CopyFileChecked(src, dst, true));
    EXPECT_EQ(Read(dst), "new");

    FileUtils::MakePath(At("into"));
    // When the destination is an existing folder, the copy goes inside it under the source's own
    // name.
    EXPECT_TRUE(FileUtils::CopyFileChecked(src, At("into"), false));
    EXPECT_EQ(Read(At("into/src.txt")), "new");
    // Copying a file onto itself is refused even with overwrite on. The last check of this test
    // confirms that the source was not emptied by the attempt.
    EXPECT_FALSE(FileUtils::CopyFileChecked(src, src, true));
    EXPECT_FALSE(FileUtils::CopyFileChecked(At("missing"), dst, true));
    EXPECT_EQ(Read(src), "new");
}

TEST_F(FileUtilsTest, MoveFileCheckedReplacesTheTarget) {
    const std::string src = Write("src.txt", "moved");
    const std::string dst = Write("dst.txt", "old");
    EXPECT_TRUE(FileUtils::MoveFileChecked(src, dst));
    EXPECT_EQ(Read(dst), "moved");
    EXPECT_FALSE(fs::exists(src));
    // The file is its own target here, so clearing the target before the move would destroy the
    // only copy.
    EXPECT_FALSE(FileUtils::MoveFileChecked(dst, dst));
    EXPECT_EQ(Read(dst), "moved");
}

TEST_F(FileUtilsTest, FileMd5IsTheDigestOfTheBytes) {
    EXPECT_EQ(FileUtils::GetFileMD5(Write("abc", "abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(FileUtils::GetFileMD5(Write("empty", "")), "d41d8cd98f00b204e9800998ecf8427e");
    // Larger than one read chunk.
    EXPECT_EQ(FileUtils::GetFileMD5(Write("big", std::string(200000, 'a'))), "561b1994f6baacd6e5eaf4baaa12849f");
    // A missing file gives an empty string, which differs from the digest of an empty file above.
    EXPECT_EQ(FileUtils::GetFileMD5(At("missing")), "");
}

}  // namespace
