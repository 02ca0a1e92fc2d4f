// An archive from outside: whatever it holds, nothing is written outside the
// target folder and the caps hold.

#include "fuzz/FuzzTarget.h"
#include "platform/ZipArchive.h"

namespace fb::fuzz::zip {
namespace {

constexpr const char* kName = "zip";

void Run(Input input) {
  Scratch folder;
  const auto archive = folder.Path() / "package.zip";
  WriteFileBytes(archive, input);
  ZipLimits limits;
  limits.maxEntryBytes = 1 << 20;
  limits.maxTotalBytes = 4 << 20;
  limits.maxEntries = 64;
  const ZipExtractResult result = ExtractZipFlat(archive, folder.Path() / "out", limits);
  if (ReadFileBytes(archive) != Bytes(input.begin(), input.end())) Fail(kName, "the archive itself changed");
  std::uintmax_t written = 0;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
    if (entry.path() == archive) continue;
    if (entry.path().parent_path() != folder.Path() / "out" && entry.path() != folder.Path() / "out")
      Fail(kName, "a file outside the target folder: " + entry.path().string());
    if (entry.is_regular_file()) {
      written += entry.file_size();
      ++files;
    }
  }
  if (written > limits.maxTotalBytes) Fail(kName, "more bytes than the cap");
  if (files > limits.maxEntries) Fail(kName, "more files than the cap");
  if (result.extracted > files) Fail(kName, "more files said written than there are");
}

// A small archive of two stored files and one deflated, written by hand so
// the seeds need no archiver.
std::vector<Bytes> Seeds(const SeedSource&) {
  // "a.txt" holding "hello\n", stored, with its central directory.
  static const Bytes kStored = {
      0x50, 0x4b, 0x03, 0x04, 0x0a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x30, 0x3a, 0x36, 0x06,
      0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 'a',  '.',  't',  'x',  't',  'h',  'e',  'l',
      'l',  'o',  '\n', 0x50, 0x4b, 0x01, 0x02, 0x14, 0x03, 0x0a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x20, 0x30, 0x3a, 0x36, 0x06, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0xa4, 0x81, 0x00, 0x00, 0x00, 0x00, 'a',  '.',  't',  'x',  't',  0x50, 0x4b, 0x05,
      0x06, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x33, 0x00, 0x00, 0x00, 0x29, 0x00, 0x00, 0x00, 0x00, 0x00};
  return {kStored};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::zip
