#pragma once
// One operation on the files of a folder (a team load, a team save, the saves
// at the end of a game): each file's spelling is resolved once, the files
// stay open until the operation ends, and everything it writes is staged in
// memory and committed together.
//
// A commit first writes every staged change to a journal in the folder and
// marks it complete, then applies the changes to their files, then removes
// the journal. Whoever opens the folder next applies a complete journal left
// by an interrupted commit and drops a torn one, so a kill at any point
// leaves the folder as before the operation or as after it.

#include <sys/types.h>

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fb {

namespace fs = std::filesystem;

// The journal's name in the folder it protects.
inline constexpr std::string_view kJournalFileName = ".FbJournal";

class OpenFolder;
class FolderWriteGuard;
class FolderCommitTurn;
struct FolderIdentity;
namespace sys {
struct BatchedWrite;
}

// Bytes one operation read of a folder's files, whole ranges as they stood
// on disk, kept past the operation's end. A later operation on the folder
// that is handed them leaves out a write of bytes that stand as they were
// read, without opening or reading the file again; what it does write is
// never filled in from them, so a change another writer made meanwhile
// outside this operation's own changes stays.
struct FolderReadBytes {
  struct Stretch {
    std::uint64_t offset = 0;
    // The buffer the read filled, shared rather than copied; `bytes` lies
    // within it.
    std::shared_ptr<const std::uint8_t[]> buffer;
    std::span<const std::uint8_t> bytes;
  };
  struct File {
    std::string diskName;
    // Known only when the operation learnt where the file ended.
    std::optional<std::uintmax_t> length;
    std::vector<Stretch> stretches;
  };
  fs::path folder;
  // By the file's name in lower case.
  std::map<std::string, File> files;

  // What was read of the file `name`, whatever its case; null when nothing.
  const File* Find(std::string_view name) const;
};

class FolderSession {
 public:
  // Applies or drops a journal left in `folder` first. Throws FileError when
  // a complete journal cannot be applied.
  explicit FolderSession(fs::path folder);
  ~FolderSession();
  FolderSession(const FolderSession&) = delete;
  FolderSession& operator=(const FolderSession&) = delete;

  const fs::path& Folder() const { return folder_; }

  // The file as spelled on disk, whatever the case of `name`; the program's
  // spelling for a file not there yet.
  fs::path PathOf(std::string_view name);
  bool Exists(std::string_view name);

  // Length in bytes with the staged changes; a missing file is 0 long.
  std::uintmax_t Length(std::string_view name);
  // The length, or `most` when it is longer: known without asking the
  // system once the operation has read that far.
  std::uintmax_t LengthUpTo(std::string_view name, std::uintmax_t most);

  // Bytes from `offset`, staged changes included; bytes past the end, and a
  // missing file, read as zeros. Throws FileError.
  void Read(std::string_view name, std::uint64_t offset, std::span<std::uint8_t> out);
  std::vector<std::uint8_t> Read(std::string_view name, std::uint64_t offset, std::size_t size);
  // The whole file with the staged changes; nullopt for a missing file. A
  // file longer than `maxBytes`, the most it can hold, throws FileError
  // before anything is allocated, as does a read that runs out of memory.
  std::optional<std::vector<std::uint8_t>> ReadWhole(std::string_view name, std::uintmax_t maxBytes);
  // The same bytes for a look that keeps none of them: where this operation
  // holds the whole file as read and unchanged, they are shown where they
  // lie rather than copied; otherwise they are read into `room`. The view
  // lasts until the next call on the session.
  std::optional<std::span<const std::uint8_t>> ReadWholeForLook(std::string_view name, std::uintmax_t maxBytes,
                                                                std::vector<std::uint8_t>& room);
  // `size` bytes from `offset` for a look that keeps none of them, as Read
  // gives them: where the disk holds them all, they are read once into what
  // the operation keeps of the file and shown there, not copied out;
  // otherwise they are read into `room`. The view lasts until the session
  // commits or ends.
  std::span<const std::uint8_t> ReadForLook(std::string_view name, std::uint64_t offset, std::size_t size,
                                            std::vector<std::uint8_t>& room);
  // For a file about to be read whole whose length the caller can guess
  // (a table it holds in memory): the first `likelyLength` bytes are read
  // now, and the same call learns whether the file ends there, so the whole
  // read that follows asks the system nothing more. A wrong guess costs a
  // read more than the whole read alone would.
  void ReadAhead(std::string_view name, std::size_t likelyLength);

  // Staged until Commit. A write past the end extends the file, the gap
  // reading as zeros.
  void Write(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // Bytes handed over are kept as they are where they join no other write.
  void Write(std::string_view name, std::uint64_t offset, std::vector<std::uint8_t>&& bytes);
  // The file becomes exactly `bytes`, however long it was.
  void ReplaceWhole(std::string_view name, std::span<const std::uint8_t> bytes);
  // A new image handed over whole is kept as it is, not copied.
  template <class Bytes>
    requires std::same_as<Bytes, std::vector<std::uint8_t>>
  void ReplaceWhole(std::string_view name, Bytes&& bytes) {
    AdoptWhole(name, std::move(bytes));
  }

  // The file's staged changes go to the journal and the file as they are,
  // not first compared with the disk: for changes that always differ (a
  // game's new lines), the comparison would only read the file. A new image
  // of a file not there yet is not held against zeros either. Nothing when
  // nothing is staged for the file.
  void SkipComparing(std::string_view name);

  // The whole image staged for `name` holds zeros outside `written`, the
  // stretches [from, to) its writer filled, in order and apart: a file made
  // anew from it is then journalled from them without the zeros around them
  // being compared. Stretches out of order or past the image are not taken;
  // a later write to the image forgets them.
  void ZerosOutside(std::string_view name, std::vector<std::pair<std::size_t, std::size_t>> written);

  // A whole image staged for `name` is kept once the commit has written it
  // (or found the file standing as it), for TakeKeptImage, rather than
  // dropped with the commit: a caller that remembers what the file holds
  // then need not copy the image before handing it over.
  void KeepImage(std::string_view name);
  // The image KeepImage asked for; nullopt when no commit has kept one.
  std::optional<std::vector<std::uint8_t>> TakeKeptImage(std::string_view name);

  // Everything this operation read whole from disk since `ReadMark()` gave
  // `mark`, as it stood before any change; staged and committed files are
  // left out.
  std::size_t ReadMark() const { return readLog_.size(); }
  std::shared_ptr<const FolderReadBytes> KeepReadBytes(std::size_t mark) const;
  // The writes staged in this operation are held against `earlier` (bytes a
  // former operation on this folder read) as well as against the disk: a
  // write of bytes that stand as read there is left out. Nothing for null,
  // or for bytes of another folder.
  void CompareWith(std::shared_ptr<const FolderReadBytes> earlier);

  bool HasChanges() const { return !changes_.empty(); }
  // Throws FileError when the commit could not start: a file to be changed
  // that cannot be opened for writing, a folder that takes no new file, or
  // one that another copy of the program holds or this copy opened
  // read-only.
  // Lets an operation on two folders find out before either is changed.
  void CheckCanCommit();
  // Files are changed in the order they were first staged.
  void Commit();
  // A commit in two halves, for an operation on two folders: each folder's
  // journal is written before either folder's files change, so a failure to
  // start the second commit is met while the first can still be taken back.
  // Once prepared, the commit is decided: a kill leaves the journal, which
  // the next opening of the folder finishes. `besideAnother`: another
  // session's commit stands prepared, and its folder may be this one under
  // another name; its journal is then found here, and false is returned
  // with nothing written: that commit is to be finished first.
  bool PrepareCommit(bool besideAnother = false);
  // For a commit on two folders, before either is prepared: one commit of
  // this program at a time runs on a folder, and the two folders' turns are
  // taken in an order every thread keeps. One folder under two names takes
  // one turn, and `other` prepares once this one's commit is finished.
  void TakeCommitTurnsWith(FolderSession& other);
  void FinishCommit();
  // Finishes this commit and `other`'s, both prepared (PrepareCommit on
  // `other` with `besideAnother` having returned true), as FinishCommit on
  // each in turn would: the two folders' files are written together and
  // synced together before either journal is removed.
  void FinishCommitWith(FolderSession& other);
  // Takes back a prepared commit that was not finished: its journal goes,
  // and no file was changed.
  void AbandonCommit();
  // Forgets the staged changes; the files stay as they are.
  void Discard();

  // The descriptors of `done`, an operation on another folder that ends with
  // this one, are closed with this one's: the two sets mostly lie side by
  // side, and one call closes a run of them. `done` is not used again.
  void CloseAlongWith(FolderSession& done);

 private:
  struct Range {
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> bytes;
    // Staged ranges never overlap or touch: a write over or beside one joins it.
    bool Touches(std::uint64_t from, std::uint64_t to) const { return offset <= to && from <= offset + bytes.size(); }
  };
  // Never changed once read: the bytes an operation keeps share the buffer.
  struct DiskRange {
    std::uint64_t offset = 0;
    std::shared_ptr<const std::uint8_t[]> buffer;
    std::span<const std::uint8_t> bytes;
  };
  struct OpenFile {
    std::string diskName;
    int fd = -1;
    bool exists = false;
    bool writable = false;
    int openError = 0;
    // Named from bytes read by an earlier operation and not opened yet: it
    // is opened once this operation needs more than its name.
    bool deferred = false;
    // What this operation has learnt of the file on disk: its length, and
    // bytes it read, so that a commit need not ask the system again.
    std::optional<std::uintmax_t> diskLength;
    std::vector<DiskRange> diskBytes;
  };
  // A stretch of a change that goes to the journal as an entry of its own.
  struct Piece {
    std::uint64_t offset = 0;
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    // Journalled as the whole file up to its end; the pieces after it make
    // the file longer.
    bool whole = false;
    // Which of the change's buffers holds the bytes (the image, or a range
    // by its place): pieces of one buffer may go to the file in one write.
    std::size_t buffer = 0;
  };
  // What one file will become: a whole new image, or ranges written over it.
  struct Change {
    std::string key;
    std::optional<std::vector<std::uint8_t>> image;
    std::vector<Range> ranges;
    bool compare = true;
    bool keepImage = false;
    // Where the image may differ from zeros, as ZerosOutside gave it.
    std::optional<std::vector<std::pair<std::size_t, std::size_t>>> written = std::nullopt;
    // Set once the commit has compared the change with the disk: the
    // stretches the journal and the file take, in order, as `pieceCount`
    // pieces of the session's `pieces_` from `firstPiece` on.
    std::size_t firstPiece = 0;
    std::size_t pieceCount = 0;
  };

  OpenFile& Open(std::string_view name);
  void OpenDeferred(OpenFile& file);
  // Bytes of an earlier operation's read at [offset, offset + size); null
  // when none covers them.
  const std::uint8_t* EarlierBytes(const std::string& key, std::uint64_t offset, std::size_t size) const;
  const FolderReadBytes::File* EarlierFile(const std::string& key) const;
  // Drops what stands as an earlier operation read it; true when nothing
  // of the change is left.
  bool DropAsEarlierRead(Change& change);
  // The change's image is no longer written: kept where KeepImage asked.
  void DropImage(Change& change);
  // True when what is left of a change after DropAsEarlierRead differs from
  // an earlier read throughout, and reading the disk to compare would cost a
  // call without saving one.
  bool ChangedSinceEarlierRead(const Change& change) const;
  void AdoptWhole(std::string_view name, std::vector<std::uint8_t>&& bytes);
  // Disk bytes at [offset, offset + size) as read earlier in this operation;
  // null when they were not read whole.
  static const std::uint8_t* KnownBytes(const OpenFile& file, std::uint64_t offset, std::size_t size);
  // The range holding them.
  static const DiskRange* KnownRange(const OpenFile& file, std::uint64_t offset, std::size_t size);
  Change* FindChange(const std::string& key);
  Change& ChangeFor(std::string_view name);
  std::uintmax_t DiskLength(OpenFile& file);
  void CheckFilesTakeChanges();
  void DropUnchanged();
  // The pieces of each change that DropUnchanged did not cut into stretches.
  void PieceTheRest();
  // The next of `change`'s pieces; its pieces are the last made so far.
  void AddPiece(Change& change, const Piece& piece);
  std::span<const Piece> PiecesOf(const Change& change) const {
    return {pieces_.data() + change.firstPiece, change.pieceCount};
  }
  // Room for the pieces kept from one operation of the thread to the next:
  // a save cuts some 500, and the room grew to them a step at a time each
  // save.
  static std::vector<Piece>& SparePieces();
  // The journal's own bytes, `size` of them, in room that reaches a little
  // further.
  struct JournalHeads {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
  };
  JournalHeads BuildJournal();
  FolderIdentity Identity() const;
  bool PrepareInTurn(bool besideAnother);
  // Opens the file a change goes to, making it where it is missing.
  OpenFile& OpenToApply(const Change& change);
  // The writes of the journalled pieces, each with the file it goes to.
  void GatherWrites(std::vector<sys::BatchedWrite>& writes, std::vector<const OpenFile*>& writtenFiles);
  // Makes what the system left of `writes` (this session's, as gathered),
  // then sets the lengths of the files made whole.
  void FinishWrites(std::span<sys::BatchedWrite> writes, std::span<const OpenFile* const> writtenFiles);
  // This commit's writes, and `other`'s with them where given.
  void ApplyAll(FolderSession* other = nullptr);
  // The descriptors of the files the commit changes.
  std::vector<int> ChangedFds() const;
  // What is left once the files are on the disk: the journal goes.
  void EndCommit();

  fs::path folder_;
  std::unique_ptr<OpenFolder> opened_;
  std::map<std::string, OpenFile> files_;
  std::optional<std::vector<std::string>> listing_;
  // The folder's inode as its first listing named it.
  std::optional<ino_t> listedInode_;
  std::vector<Change> changes_;
  // Every change's pieces end to end, change by change: a commit cuts
  // hundreds of them, and a list of each change's own grew a step at a time.
  // Taken from the thread's spare room and handed back at the end.
  std::vector<Piece> pieces_;
  // By key, the images KeepImage asked for once their commit took them.
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> keptImages_;
  struct ReadLogEntry {
    std::string key;
    std::uint64_t offset = 0;
    std::size_t size = 0;
  };
  std::vector<ReadLogEntry> readLog_;
  std::vector<std::shared_ptr<const FolderReadBytes>> earlier_;
  // Descriptors done with (a written journal), closed with the files.
  std::vector<int> spentFds_;
  // Between the two halves of a commit: the journal is written, and the
  // folder is held against another copy of the program.
  bool journalWritten_ = false;
  std::unique_ptr<FolderWriteGuard> commitGuard_;
  // From before the journal is made until it is removed.
  std::unique_ptr<FolderCommitTurn> turn_;
};

// Finishes the commit a journal left in `folder` records, or drops a journal
// that was never finished; nothing when there is none. Throws FileError when
// a finished journal cannot be applied (it stays for the next try).
void FinishInterruptedCommit(const fs::path& folder);

// The checksum that marked a journal of the old format ("FBJ1") as finished;
// journals are now closed with a CRC-32C.
std::uint64_t JournalChecksum(std::span<const std::uint8_t> bytes);

// Inside an autoplay run that saves game after game, commits skip syncing
// the disk and the run syncs once at its end: a sync per game would make the
// season wait on the disk, and a kill still leaves every folder whole. Their
// writes are made one call each, not handed to the system together. Work
// that is simply made again when cut short (a generated league) needs no
// sync at all.
class DeferredSyncScope {
 public:
  enum class AtEnd { Sync, NoSync };
  explicit DeferredSyncScope(AtEnd atEnd = AtEnd::Sync);
  ~DeferredSyncScope();
  DeferredSyncScope(const DeferredSyncScope&) = delete;
  DeferredSyncScope& operator=(const DeferredSyncScope&) = delete;

 private:
  AtEnd atEnd_;
};

}  // namespace fb
