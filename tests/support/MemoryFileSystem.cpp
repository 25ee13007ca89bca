/*
 * Answers the file port from one map of path to content, which a test can seed and inspect
 * directly. Both ways of writing end in ReplaceContent, which honours the readOnly set and counts
 * the successes. Folders live in a set of their own: a file can be written into a folder nobody
 * created, and removing a folder leaves its files.
 */
#include "tests/support/MemoryFileSystem.h"

namespace qv::test {
namespace {

// '*' matches any run, '?' one character; compared exactly otherwise.
bool Matches(const char* pattern, const char* name) {
  if (*pattern == '\0') return *name == '\0';
  // A '*' first stands for nothing, then swallows one character and tries again: "*.txt" on
  // "a.txt" fails at the dot, takes the 'a' and matches.
  if (*pattern == '*') return Matches(pattern + 1, name) || (*name && Matches(pattern, name + 1));
  if (*name == '\0') return false;
  return (*pattern == '?' || *pattern == *name) && Matches(pattern + 1, name + 1);
}

}  // namespace

bool MemoryFileSystem::ReadFile(const std::string& path, std::string& out) {
  auto it = files.find(path);
  // A file over kMaxReadBytes fails just as a missing one does, and out keeps its old content.
  if (it == files.end() || unreadable.count(path) || it->second.size() > kMaxReadBytes) return false;
  out = it->second;
  return true;
}

bool MemoryFileSystem::ReplaceContent(const std::string& path, const std::string& content) {
  if (readOnly.count(path)) return false;
  files[path] = content;
  ++writes;
  return true;
}

bool MemoryFileSystem::WriteNewFile(const std::string& path, const std::string& content) {
  return ReplaceContent(path, content);
}

std::vector<std::string> MemoryFileSystem::ListFiles(const std::string& folder, const std::string& pattern) {
  std::string prefix = folder;
  // The closing separator keeps folder C:\QV from taking in C:\QV2\a.txt.
  if (!prefix.empty() && prefix.back() != '\\') prefix += '\\';
  std::vector<std::string> names;
  for (auto& [path, content] : files) {
    if (path.compare(0, prefix.size(), prefix) != 0) continue;
    std::string name = path.substr(prefix.size());
    if (name.find('\\') == std::string::npos && Matches(pattern.c_str(), name.c_str())) names.push_back(name);
  }
  return names;
}

bool MemoryFileSystem::FileExists(const std::string& path) { return files.count(path) > 0; }
bool MemoryFileSystem::RemoveFile(const std::string& path) { return files.erase(path) > 0; }
bool MemoryFileSystem::CreateFolder(const std::string& path) { return folders.insert(path).second; }
bool MemoryFileSystem::RemoveFolder(const std::string& path) { return folders.erase(path) > 0; }

}  // namespace qv::test
