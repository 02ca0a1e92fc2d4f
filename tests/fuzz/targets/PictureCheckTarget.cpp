// A picture named by a team, player or league file: the name and the
// file's bytes both come from outside. The check finds only a plain file
// inside the picture folder that holds at least the least size, and it
// creates, changes or removes nothing in that folder or beside it.
//
// Input: one byte giving the name's length, the name, then the bytes of the
// file written under the name "Logo.bmp" in the picture folder.

#include <algorithm>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/PictureFiles.h"

namespace fb::fuzz::picture_check {
namespace {

constexpr const char* kName = "picture-check";
constexpr std::uintmax_t kPictureLeastBytes = 50;

void Run(Input input) {
  if (input.empty()) return;
  const std::size_t nameLength = std::min<std::size_t>(input[0], input.size() - 1);
  const std::string name(input.begin() + 1, input.begin() + 1 + static_cast<std::ptrdiff_t>(nameLength));
  const Input content = input.subspan(1 + nameLength);

  Scratch scratch;
  const std::filesystem::path folder = scratch.Path() / "Logos";
  std::filesystem::create_directories(folder);
  WriteFileBytes(folder / "Logo.bmp", content);
  // A picture beside the folder, that a name climbing out of it would reach.
  WriteFileBytes(scratch.Path() / "Logo.bmp", Bytes(200, 7));
  const FolderImage before = TakeImage(scratch.Path());

  const auto found = CheckedPictureFile(folder, name, kPictureLeastBytes);
  if (found) {
    std::error_code error;
    const auto inside = std::filesystem::relative(*found, folder, error);
    if (error || inside.empty() || *inside.begin() == ".." || inside.has_parent_path())
      Fail(kName, "a picture outside its folder: " + found->string());
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(*found)))
      Fail(kName, "a picture that is no plain file");
    if (std::filesystem::file_size(*found) < kPictureLeastBytes) Fail(kName, "a picture shorter than the least size");
  }
  if (TakeImage(scratch.Path()) != before) Fail(kName, "the check changed the folder");
}

Bytes Seed(const std::string& name, std::size_t length) {
  const std::string text = std::string(1, static_cast<char>(name.size())) + name + std::string(length, 'B');
  return Bytes(text.begin(), text.end());
}

std::vector<Bytes> Seeds(const SeedSource&) {
  return {Seed("Logo.bmp", 120), Seed("logo.BMP", 50), Seed("Logo.bmp", 49), Seed("../Logo.bmp", 120),
          Seed("C:\\Logos\\Logo.bmp", 120), Seed("Missing.bmp", 120)};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::picture_check
