#pragma once
// File and folder helpers: path parts, pattern-filtered searches, checked copy and move,
// file digests. File errors are logged as warnings and reported by the return value.
// Patterns are regular expressions searched anywhere in the path; "" matches everything.
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

class FileUtils {
public:
    static constexpr const char* RegexAny = ".*";
    static constexpr const char* RegexNone = "";
    static constexpr const char* RegexJpg = "\\.jpg$";
    static constexpr const char* RegexPng = "\\.png$";
    static constexpr const char* RegexJpgPng = "\\.(jpg|png)$";

    static std::string GetFileName(const std::string& path);
    static std::string GetFileNameWithoutExtension(const std::string& path);
    static std::string GetDirectoryName(const std::string& path);
    // b alone when b is absolute.
    static std::string CombinePath(const std::string& a, const std::string& b);

    static bool IsMatch(const std::string& path, const std::string& matchRegex, const std::string& excludeRegex);
    // Appends to resFiles: with dirOnly the folder path itself when it matches; otherwise
    // a matching file path, or for a folder the folder when it matches and then, unless
    // maxDepth is 0, the matching files in it (only its own for a positive maxDepth, all
    // below it for a negative one), in name order.
    static void FindFiles(const std::string& path, bool dirOnly, std::vector<std::string>& resFiles,
                          const std::string& matchRegex = "", const std::string& excludeRegex = "", int maxDepth = -1);
    static std::vector<std::string> FindFiles(const std::string& path, bool dirOnly, const std::string& matchRegex = "",
                                              const std::string& excludeRegex = "", int maxDepth = -1);
    // "\\." + type + "$", or "\\" + type + "$" for a type that starts with ".".
    static std::string RegexOfFileType(const std::string& fileType);
    // Creates the folder and its missing parents; whether it exists afterwards.
    static bool MakePath(const std::string& path);
    // Copies src to dst (into dst when dst is a folder). Nothing happens when src is no
    // file, source and target are the same file, or the target exists and overwrite is
    // false. Gives whether the file was copied.
    static bool CopyFileChecked(const std::string& src, const std::string& dst, bool overwrite);
    // As CopyFileChecked, but an existing target is replaced and the source goes away.
    static bool MoveFileChecked(const std::string& src, const std::string& dst);
    // 32 lower-case hex digits; empty text (and a warning) when the file cannot be read.
    static std::string GetFileMD5(const std::string& filePath);
};

}  // namespace foundation
