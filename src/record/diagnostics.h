// What an analysis records for the options beyond the report: where each
// copied path first appeared (a path that is a view of the input stands
// there), every assignment as it was read, the warnings, and the provenance
// of every join.
//
// Made before Analysis::run() and set as its observer, it keeps what
// it is told, as byte offsets; finish() after the run completes the warnings
// that need the whole run. Lines and columns are worked out only when an
// output asks. A default run makes none of this, so it records nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/phases.h"
#include "text/chunked_vector.h"
#include "text/hash_tables.h"
#include "core/observer.h"
#include "record/provenance.h"
#include "record/seen_assignment.h"
#include "text/text_store.h"
#include "record/warnings.h"

namespace aliasclasses {

class Diagnostics : public Observer {
 public:
  // What a run records: an output that needs less records less.
  enum Part : unsigned {
    kAssignments = 1,  // the assignments as read, and where copied paths stand
    kWarnings = 2,     // the warnings (which quote the assignments)
    kProvenance = 4,   // every join with its cause
    kChains = 8,       // the joins as a forest, for the chains between paths
    kPlaces = 16,      // where each recorded assignment's "=" stands, and no more
    kAll = 31,
  };

  explicit Diagnostics(Analysis& analysis, unsigned parts = kAll);
  Diagnostics(const Diagnostics&) = delete;
  Diagnostics& operator=(const Diagnostics&) = delete;

  // Completes the warnings once the analysis has run.
  void finish();

  // Told of the merge loop's events after the provenance, when set (the trace).
  Observer* follow = nullptr;

  // Where an offset, and a path of the set, stand in the input.
  Position position(std::uint32_t offset) const { return analysis_.position(offset); }
  std::uint32_t pathOffset(std::uint32_t element) const;
  Position pathPosition(std::uint32_t element) const { return position(pathOffset(element)); }

  const ChunkedVector<SeenAssignment>& assignments() const { return seen_; }
  std::string_view text(TextStore::Ref r) const { return texts_[r]; }
  // Where the sides of assignment `place` start, and the number that drops it.
  std::uint32_t leftAt(std::size_t place) const;
  std::uint32_t rightAt(std::size_t place) const;
  std::uint32_t numberAt(std::size_t place) const;
  std::string_view numberText(std::size_t place) const;
  std::string_view warningText(TextStore::Ref r) const { return warnings_.text(r); }
  // The seen assignment behind each record of the assignment table, and its place in assignments().
  const SeenAssignment& ofRecord(std::size_t record) const { return seen_[records_[record]]; }
  std::size_t seenIndexOfRecord(std::size_t record) const { return records_[record]; }
  // Where the "=" of a recorded assignment stands, and the text of each of
  // its sides: that of its path, or as read when it is none.
  std::uint32_t recordAt(std::size_t record) const {
    return wants(kAssignments) ? ofRecord(record).at : recordAt_[record];
  }
  std::string_view sideText(std::size_t record, bool right) const;
  const Provenance& provenance() const { return provenance_; }
  // In order of position.
  const ChunkedVector<Warning>& warnings() const { return warnings_.list(); }

  // What the analysis tells.
  void strayCommentEnd(std::uint32_t at) override;
  void unterminated(Open capture, std::uint32_t opened) override;
  void skippedBytes(std::uint32_t at, std::uint32_t length) override;
  void structureNotDefinedYet(std::string_view variable, std::string_view structure) override;
  void definitionWithoutBrace(std::string_view structWord, std::string_view name,
                              std::string_view taken) override;
  void fieldMisread(std::string_view field, std::string_view definition,
                    bool afterStruct) override;
  void lineComment(std::uint32_t at) override;
  void literal(std::uint32_t open, std::uint32_t close) override;
  void nestedComment(std::uint32_t inner, std::uint32_t outer, std::uint32_t end) override;
  void definitionClosed(std::uint32_t brace, std::string_view name) override;
  void initializer(std::uint32_t assign) override;
  void declarationRunsOn(std::string_view keyword, std::uint32_t at, std::uint32_t end) override;
  void declarationEnded(std::uint32_t end) override;
  void secondDeclaration(std::uint32_t at, std::uint32_t first, std::string_view name,
                         int firstKind) override;
  void assignmentRead(const AssignmentRead& a) override;
  void statementSkipped(std::string_view first, std::uint32_t end) override;
  void unionBody(std::string_view unionWord) override;
  void scanned() override;
  void pathCopied(std::uint32_t element, std::uint32_t from) override;
  void sideNotFound(std::size_t record, bool right, std::string_view text) override;
  void relationNotRecorded(std::uint32_t path, std::string_view base,
                           std::string_view label) override;
  void assignmentMerge(std::size_t record, std::uint32_t j, std::uint32_t k) override;
  void merging(std::uint32_t x, std::uint32_t y, std::uint32_t pairs) override;
  void pair(std::uint32_t c, std::uint32_t n, std::uint32_t p, std::uint32_t q) override;

 private:
  std::uint32_t offsetOf(std::string_view text) const { return analysis_.offsetOf(text); }
  static unsigned withNeeded(unsigned parts);
  bool wants(Part p) const { return (parts_ & p) != 0; }
  void warnRead(const AssignmentRead& a, const SeenAssignment& seen, std::uint32_t place);
  bool leftSideTakesTokens(const AssignmentRead& a, const SeenAssignment& seen,
                           std::uint32_t place);
  void leftPath(const AssignmentRead& a, std::uint32_t place);
  void joinedPath(const std::array<std::string_view, 3>& window, std::uint64_t count,
                  std::uint32_t place, bool left);
  void skippedWords();
  void sideWarnings();
  void bidiControls();
  void operatorBefore(std::uint32_t assign, std::uint32_t place);
  void secondAssign(const AssignmentRead& a, const SeenAssignment& seen, std::uint32_t place);
  void noteNames(const AssignmentRead& a);
  void noteNames(std::span<const std::string_view> side, std::span<const std::uint32_t> words,
                 std::uint64_t count, std::size_t from, std::string_view before);
  bool declaredBefore(std::string_view name, std::uint32_t word, std::uint32_t at);
  void literalWarnings();
  void afterDefinitions();
  void skippedStatements();
  void nameWarnings();

  Analysis& analysis_;
  unsigned parts_;
  TextStore texts_;  // the side texts
  Warnings warnings_;
  std::vector<std::uint32_t> copied_;  // where each path that the set copied grew from
  ChunkedVector<SeenAssignment> seen_;
  struct Apart {
    std::uint32_t place, left, right, numberAt, numberSize;
  };
  const Apart* apart(std::size_t place) const;
  std::uint32_t sideAt(std::size_t place, bool right) const;
  ChunkedVector<Apart> apart_;            // in order of place
  ChunkedVector<std::uint32_t> records_;  // the place in seen_ of each record
  ChunkedVector<std::uint32_t>
      recordAt_;  // the offset of each record's "=", when no seen assignment keeps it
  // The sides that are no path, by record and side, in order: only those whose
  // text is not empty.
  std::vector<std::pair<std::uint64_t, TextStore::Ref>> notFound_;
  // Skipped bytes, as offset and length: their words are read after the
  // scan, when the bytes after the current token are in place again.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> skipped_;
  // What is told once the scan is over, when the input can be read past
  // the current token and the declarations looked up: quoted literals (their
  // quotes), the "}" of each definition outside any capture with its name,
  // the statements skipped (their first token), and every name that a side
  // made a path of: where it first stood, and where it first made a path of
  // its own (alone, or after "*" or "&"), which a structure variable
  // declared only later makes without its field paths.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> literals_;
  std::vector<std::pair<std::uint32_t, std::string_view>> definitionsClosed_;
  std::vector<std::pair<std::uint32_t, std::string_view>> skippedStatements_;
  struct NameUse {
    std::string_view name;
    std::uint32_t first, own;
  };
  std::vector<NameUse> names_;
  HashMap<std::string_view, std::uint32_t> nameIndex_;
  std::vector<bool> declaredWords_;  // the words of names found declared before a use
  std::uint32_t lastDeclarationEnd_ = kNone;
  // The names told of as declared again, and as defined again (true).
  HashSet<std::pair<bool, std::string_view>> declaredAgain_;
  // The structure variables used before their first declaration, where
  // that stands, and whether that was told: the relations from one of them
  // that could not be recorded, for fields named before it, are told as
  // that, once.
  HashMap<std::string_view, std::pair<std::uint32_t, bool>> structuresNamedEarly_;
  Provenance provenance_;
};

}  // namespace aliasclasses
