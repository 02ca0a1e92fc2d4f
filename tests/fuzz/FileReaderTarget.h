#pragma once
// The common shape of a reader's target whose files stand alone: the input
// becomes one of the reader's files in a fresh folder, the others as the
// saver writes them for a plain value; the reader loads the folder into a
// fresh value, and a refused load must have said so and changed nothing in
// the folder. With more than one file, the input's first byte picks the file
// and the rest is its content.

#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "platform/Prompt.h"

namespace fb::fuzz {

template <class Value, class Load, class Save>
Target FileReaderTarget(std::string name, std::vector<std::string> fileNames, Load load, Save save,
                        int replayDivisor = 1) {
  // What the saver writes for a plain value, file by file.
  const auto plainFiles = [fileNames, save] {
    Scratch folder;
    auto value = std::make_unique<Value>();
    ScriptedPrompt prompt;
    save(folder.Path(), *value, prompt);
    std::vector<Bytes> files;
    for (const auto& fileName : fileNames) files.push_back(ReadFileBytes(folder.Path() / fileName));
    return files;
  };
  const bool picksFile = fileNames.size() > 1;

  Target target;
  target.name = name;
  target.replayDivisor = replayDivisor;
  target.run = [name, fileNames, load, plainFiles, picksFile](Input input) {
    static const std::vector<Bytes> plain = plainFiles();
    if (picksFile && input.empty()) return;
    const std::size_t pick = picksFile ? input[0] % fileNames.size() : 0;
    const std::string& fileName = fileNames[pick];
    Scratch folder;
    for (std::size_t k = 0; k < fileNames.size(); ++k)
      if (k != pick) WriteFileBytes(folder.Path() / fileNames[k], plain[k]);
    WriteFileBytes(folder.Path() / fileName, picksFile ? input.subspan(1) : input);
    const FolderImage before = TakeImage(folder.Path());
    // One value serves every input: the tables are large, and a new one per
    // input costs more than the read. A load replaces the whole value or
    // leaves it, so what the last input left does not matter.
    static const auto value = std::make_unique<Value>();
    ScriptedPrompt prompt;
    if (load(folder.Path(), *value, prompt)) return;
    if (prompt.History().empty()) Fail(name.c_str(), "a refused " + fileName + " said nothing");
    if (!(TakeImage(folder.Path()) == before)) Fail(name.c_str(), "a refused " + fileName + " changed the folder");
  };
  target.seeds = [plainFiles, picksFile](const SeedSource&) {
    std::vector<Bytes> seeds = plainFiles();
    if (picksFile)
      for (std::size_t k = 0; k < seeds.size(); ++k) seeds[k].insert(seeds[k].begin(), static_cast<std::uint8_t>(k));
    return seeds;
  };
  return target;
}

}  // namespace fb::fuzz
