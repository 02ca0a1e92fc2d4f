#pragma once
// The common shape of a one-file reader's target: the input becomes the file
// in a fresh folder, the reader loads it into a fresh value, and a refused
// load must have said so and changed nothing in the folder. The seed is the
// file the saver writes for a plain value.

#include <memory>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/Prompt.h"

namespace fb::fuzz {

template <class Value, class Load, class Save>
Target FileReaderTarget(std::string name, std::string fileName, Load load, Save save, int replayDivisor = 1) {
  Target target;
  target.name = name;
  target.replayDivisor = replayDivisor;
  target.run = [name, fileName, load](Input input) {
    Scratch folder;
    WriteFileBytes(folder.Path() / fileName, input);
    const FolderImage before = TakeImage(folder.Path());
    auto value = std::make_unique<Value>();
    ScriptedPrompt prompt;
    if (load(folder.Path(), *value, prompt)) return;
    if (prompt.History().empty()) Fail(name.c_str(), "a refused " + fileName + " said nothing");
    if (!(TakeImage(folder.Path()) == before)) Fail(name.c_str(), "a refused " + fileName + " changed the folder");
  };
  target.seeds = [fileName, save](const SeedSource&) {
    Scratch folder;
    auto value = std::make_unique<Value>();
    ScriptedPrompt prompt;
    save(folder.Path(), *value, prompt);
    return std::vector<Bytes>{ReadFileBytes(folder.Path() / fileName)};
  };
  return target;
}

}  // namespace fb::fuzz
