/*
 * Covers the names and files of a team's pictures and fight song: which names fit the record, how
 * a name turns into a file, which files are good enough to show, and whether each name survives a
 * save and load. Names are checked for length and for staying in their folder, and the file
 * lookups return nothing when a name or file doesn't qualify.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "office/TeamGraphics.h"
#include "office/TeamInformation.h"
#include "support/DemoSeason.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// The content is filler and not a real picture, so only name and size can decide the outcome.
void PutFile(const fs::path& path, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  out << std::string(bytes, 'x');
}

TEST(TeamGraphicNames, ANameLongerThanItsFieldOrLeavingItsFolderIsRefused) {
  struct Case {
    TeamGraphic graphic;
    std::string name;
    GraphicNameCheck check;
  };
  // 26 letters and ".jpg" make 30 characters, the limit for the uniform and field names tested;
  // ten more make 40, the logo's limit. The fight song stops at 24. One extra character is enough
  // for TooLong, and an empty name fits.
  const std::string thirty = "abcdefghijklmnopqrstuvwxyz.jpg";
  const std::string forty = "0123456789" + thirty;
  const Case cases[] = {
      {TeamGraphic::RoadUniform, thirty, GraphicNameCheck::Fits},
      {TeamGraphic::HomeUniform, "x" + thirty, GraphicNameCheck::TooLong},
      {TeamGraphic::VerticalSnowField, "x" + thirty, GraphicNameCheck::TooLong},
      {TeamGraphic::Logo, forty, GraphicNameCheck::Fits},
      {TeamGraphic::Logo, "x" + forty, GraphicNameCheck::TooLong},
      {TeamGraphic::FightSong, "abcdefghijklmnopqrstuvwx", GraphicNameCheck::Fits},
      {TeamGraphic::FightSong, "abcdefghijklmnopqrstuvwxy", GraphicNameCheck::TooLong},
      {TeamGraphic::CoachPhoto, "../Coach.jpg", GraphicNameCheck::NotBare},
      {TeamGraphic::Logo, "sub/Logo.jpg", GraphicNameCheck::NotBare},
      {TeamGraphic::CoachPhoto, "", GraphicNameCheck::Fits},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckGraphicName(c.graphic, c.name), c.check) << c.name;
}

TEST(TeamGraphicNames, AWaveFileBecomesTheFightSongWithoutItsExtension) {
  // The extension goes in either case, along with outer blanks. FightSongFile puts ".wav" back
  // when it builds the path.
  EXPECT_EQ(FightSongName("Fight.wav"), "Fight");
  EXPECT_EQ(FightSongName(" Go Team.WAV "), "Go Team");
  EXPECT_EQ(FightSongName(".wav"), ".wav") << "nothing would be left";
  const fs::path sounds = "/data/Sounds";
  EXPECT_EQ(FightSongFile(sounds, "Fight"), sounds / "Fight.wav");
  EXPECT_FALSE(FightSongFile(sounds, "  "));
  EXPECT_FALSE(FightSongFile(sounds, "../../Fight"));
}

TEST(TeamGraphicFiles, OnlyPicturesOfUsableSizeAndNameAreShown) {
  test::TempFolder folder;
  const fs::path& dir = folder.Path();
  PutFile(dir / "x.jpg", 200);
  // The sizes straddle the limits: a field picture needs more than 50 bytes, while a logo passes
  // at 20 and fails at 19.
  PutFile(dir / "xy.jpg", 51);
  PutFile(dir / "small.gif", 50);
  PutFile(dir / "field.png", 200);
  PutFile(dir / "Snow.JPEG", 200);
  PutFile(dir / "Logo19.jpg", 19);
  PutFile(dir / "Logo20.BMP", 20);
  PutFile(dir / "Logo.wmf", 300);

  EXPECT_FALSE(FieldPictureFile(dir, "x.jpg")) << "too short a name";
  EXPECT_EQ(FieldPictureFile(dir, "xy.jpg"), dir / "xy.jpg");
  EXPECT_FALSE(FieldPictureFile(dir, "small.gif")) << "50 bytes";
  EXPECT_FALSE(FieldPictureFile(dir, "field.png"));
  // The result carries the spelling found on disk, which matters where file names are
  // case-sensitive.
  EXPECT_EQ(FieldPictureFile(dir, "snow.jpeg"), dir / "Snow.JPEG") << "any case";
  EXPECT_FALSE(FieldPictureFile(dir, "none.jpg"));

  EXPECT_FALSE(LogoPreviewFile(dir, "Logo19.jpg"));
  EXPECT_EQ(LogoPreviewFile(dir, "Logo20.BMP"), dir / "Logo20.BMP");
  EXPECT_EQ(LogoPreviewFile(dir, "Logo.wmf"), dir / "Logo.wmf");
  EXPECT_FALSE(LogoPreviewFile(dir, "field.png"));

  // This lookup takes the png that both previews turn down, but still insists on a bare, non-empty
  // name.
  EXPECT_EQ(GraphicFile(dir, " field.png "), dir / "field.png");
  EXPECT_FALSE(GraphicFile(dir, ""));
  EXPECT_FALSE(GraphicFile(dir, "../x.jpg"));
}

TEST(TeamGraphicNames, EveryNameIsSavedInAFieldOfItsOwn) {
  test::DemoSeason demo;
  const int team = ListTeamsByCity(demo.season.teams.TeamCities).front().slot;
  TeamLoadContext load = EditorLoadContext(demo.program, demo.season, demo.prompt);
  auto side = std::make_unique<PlaySide>();
  ASSERT_TRUE(LoadTeam(*side, team, load));
  // The order counts: the six field pictures must stay at indexes 4 to 9, because the last loop
  // expects FieldGraphic(1) at all[4] and FieldGraphic(6) at all[9].
  const TeamGraphic all[] = {
      TeamGraphic::Logo,
      TeamGraphic::RoadUniform,
      TeamGraphic::HomeUniform,
      TeamGraphic::CoachPhoto,
      TeamGraphic::HorizontalDryField,
      TeamGraphic::HorizontalRainField,
      TeamGraphic::HorizontalSnowField,
      TeamGraphic::VerticalDryField,
      TeamGraphic::VerticalRainField,
      TeamGraphic::VerticalSnowField,
      TeamGraphic::FightSong,
  };
  // Every graphic gets a different name, so two that shared a field would show up as a wrong name
  // after loading into a fresh side.
  for (int i = 0; i < std::ssize(all); ++i) SetGraphicName(*side, all[i], "Name" + std::to_string(i) + ".jpg");
  ASSERT_TRUE(SaveTeam(*side, load));
  auto loaded = std::make_unique<PlaySide>();
  ASSERT_TRUE(LoadTeam(*loaded, team, load));
  for (int i = 0; i < std::ssize(all); ++i)
    EXPECT_EQ(GraphicName(*loaded, all[i]), "Name" + std::to_string(i) + ".jpg") << i;
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(FieldGraphic(n), all[3 + n]);
}

}  // namespace
}  // namespace fb
