// Recording for the options.
//
// A left side's text is made of the last three tokens before its "=", and
// the capture clears its window only at a ";" or after an assignment. So
// tokens of something that did not end in ";" (a function head, a brace, a
// statement without "=") become part of the next left side. A left side is
// taken to start after its last brace and after the last place where two
// names or numbers, or a name and a following "*" or "&", stand apart:
// separated by white space, a comment or a brace. Names run together by a
// skipped character ('my_var', 'a[5]') are one side. Whatever comes before
// that start and still counts in the side's text was taken from before it.
#include "record/diagnostics.h"

#include <algorithm>
#include <array>
#include <span>

#include "text/text_escape.h"

namespace aliasclasses {

namespace {

// Bytes a name could hold that no token takes.
bool isNameByte(unsigned char c) { return c == '_' || c >= 0x80; }
bool isWordByte(unsigned char c) { return isLetterOrDigit(static_cast<char>(c)) || isNameByte(c); }

bool isBrace(std::string_view t) { return t == "{" || t == "}"; }
// Names, numbers and type keywords: every token that starts with a letter or a digit.
bool isOperand(std::string_view t) { return isLetterOrDigit(t.front()); }
bool isPrefix(std::string_view t) { return t == "*" || t == "&"; }

// The input between two tokens, which are views of it.
std::string_view gap(std::string_view a, std::string_view b) {
  const char* from = a.data() + a.size();
  return {from, static_cast<std::size_t>(b.data() - from)};
}

// True when the input between two tokens holds white space, a comment or a brace.
bool standApart(std::string_view a, std::string_view b) {
  const std::string_view g = gap(a, b);
  return g.find_first_of(" \t\n\r\f\v{}") != std::string_view::npos ||
         g.find("/*") != std::string_view::npos;
}

bool separated(std::string_view a, std::string_view b) {
  if (!isOperand(a)) return false;
  return isPrefix(b) || (isOperand(b) && standApart(a, b));
}

// Two names or numbers joined into one path over bytes that stand between
// them; skipped name bytes alone are told of as such.
bool joinedApart(std::string_view a, std::string_view b) {
  if (!isOperand(a) || !isOperand(b)) return false;
  const std::string_view g = gap(a, b);
  for (char c : g)
    if (!isNameByte(static_cast<unsigned char>(c))) return true;
  return false;
}

// Where a left side proper starts in its window: after its last brace and
// after the last place where two of its tokens stand apart.
std::size_t sideStart(std::span<const std::string_view> t) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (isBrace(t[i]) || (i + 1 < t.size() && separated(t[i], t[i + 1]))) start = i + 1;
  return start;
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string joined(std::span<const std::string_view> tokens, std::string_view between) {
  std::string text;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (i > 0) text += between;
    text += tokens[i];
  }
  return text;
}

// The filled part of a window: its last min(count, 3) texts.
std::span<const std::string_view> filled(const std::array<std::string_view, 3>& window,
                                         std::uint64_t count) {
  const std::size_t n = count < 3 ? static_cast<std::size_t>(count) : 3;
  return std::span<const std::string_view>(window).subspan(3 - n);
}

std::span<const std::uint32_t> filledWords(const std::array<std::uint32_t, 3>& words,
                                           std::uint64_t count) {
  const std::size_t n = count < 3 ? static_cast<std::size_t>(count) : 3;
  return std::span<const std::uint32_t>(words).subspan(3 - n);
}

}  // namespace

// Warnings quote the assignments, which know their places; chains are made of the joins.
unsigned Diagnostics::withNeeded(unsigned parts) {
  if (parts & kWarnings) parts |= kAssignments;
  if (parts & kAssignments) parts |= kPlaces;
  if (parts & kChains) parts |= kProvenance;
  return parts;
}

Diagnostics::Diagnostics(Analysis& analysis, unsigned parts)
    : analysis_(analysis),
      parts_(withNeeded(parts)),
      texts_(analysis.input()),
      warnings_(analysis.input()),
      provenance_(analysis.setB(), analysis.classes().prefix, analysis.statements().assignTable(),
                  (parts & kChains) != 0) {}

std::uint32_t Diagnostics::pathOffset(std::uint32_t element) const {
  const std::uint32_t offset = analysis_.setB().sourceOffset(element);
  if (offset != kNone) return offset;
  return element < copied_.size() ? copied_[element] : kNone;
}

void Diagnostics::strayCommentEnd(std::uint32_t at) {
  if (wants(kWarnings)) warnings_.strayCommentEnd(at);
}

void Diagnostics::unterminated(Open capture, std::uint32_t opened) {
  if (!wants(kWarnings)) return;
  if (capture == Open::Comment) warnings_.unterminated(Warning::UnterminatedComment, opened);
  if (capture == Open::Definition) warnings_.unterminated(Warning::UnterminatedDefinition, opened);
  if (capture == Open::Declaration)
    warnings_.unterminated(Warning::UnterminatedDeclaration, opened);
}

void Diagnostics::skippedBytes(std::uint32_t at, std::uint32_t length) {
  if (wants(kWarnings)) skipped_.emplace_back(at, length);
}

// The word the skipped bytes stand in: the letters, digits and name bytes around them.
void Diagnostics::skippedWords() {
  const std::string_view input = analysis_.input();
  for (const auto& [at, length] : skipped_) {
    std::size_t begin = at, end = std::size_t{at} + length;
    while (begin > 0 && isWordByte(static_cast<unsigned char>(input[begin - 1])))
      --begin;
    while (end < input.size() && isWordByte(static_cast<unsigned char>(input[end])))
      ++end;
    warnings_.skippedBytes(at, input.substr(at, length), input.substr(begin, end - begin));
  }
}

void Diagnostics::structureNotDefinedYet(std::string_view variable, std::string_view structure) {
  if (wants(kWarnings)) warnings_.structureNotDefinedYet(offsetOf(variable), variable, structure);
}

void Diagnostics::definitionWithoutBrace(std::string_view structWord, std::string_view name,
                                         std::string_view taken) {
  if (wants(kWarnings)) warnings_.definitionTakesDeclaration(offsetOf(structWord), name, taken);
}

void Diagnostics::fieldMisread(std::string_view field, std::string_view definition,
                               bool afterStruct) {
  if (wants(kWarnings)) warnings_.fieldMisread(offsetOf(field), field, definition, afterStruct);
}

// They come in record order, but the right side of a record before its
// left: one step back keeps them sorted. The text is the side's as it was
// read, which the recording of the assignment keeps already when it keeps
// the assignments; a side may be as long as the input.
void Diagnostics::sideNotFound(std::size_t record, bool right, std::string_view text) {
  if (!wants(kPlaces)) return;
  TextStore::Ref kept;
  if (wants(kAssignments)) kept = right ? ofRecord(record).rhs : ofRecord(record).lhs;
  if (texts_[kept] != text) kept = texts_.keep(text, false);
  notFound_.emplace_back(2 * std::uint64_t{record} + right, kept);
  const std::size_t n = notFound_.size();
  if (n >= 2 && notFound_[n - 2].first > notFound_[n - 1].first)
    std::swap(notFound_[n - 2], notFound_[n - 1]);
}

// A side that is no path has an empty text, unless it was looked up at the
// end of input; those come in record order.
std::string_view Diagnostics::sideText(std::size_t record, bool right) const {
  const AssignRecord& r = analysis_.statements().assignTable()[record];
  const std::uint32_t element = right ? r.rhs : r.lhs;
  if (element != kNone) return analysis_.setB()[element];
  const std::uint64_t key = 2 * std::uint64_t{record} + right;
  const auto at =
      std::lower_bound(notFound_.begin(), notFound_.end(), key,
                       [](const auto& entry, std::uint64_t k) { return entry.first < k; });
  return at != notFound_.end() && at->first == key ? texts_[at->second] : std::string_view{};
}

void Diagnostics::pathCopied(std::uint32_t element, std::uint32_t from) {
  if (!wants(kAssignments)) return;
  if (copied_.size() <= element) copied_.resize(std::size_t{element} + 1, kNone);
  copied_[element] = from;
}

// Side texts that stand together in the input are kept as offsets; the
// others are copied.
void Diagnostics::assignmentRead(const AssignmentRead& a) {
  if (!wants(kAssignments)) {
    if (a.recorded && wants(kPlaces)) recordAt_.push_back(offsetOf(a.assign));
    return;
  }
  SeenAssignment seen;
  seen.lhs = texts_.keep(a.lhs);
  seen.rhs = texts_.keep(a.rhs);
  seen.at = offsetOf(a.assign);
  seen.recorded = a.recorded;
  seen.unterminated = a.unterminated;
  const auto place = static_cast<std::uint32_t>(seen_.size());
  const std::span<const std::string_view> left = filled(a.leftWindow, a.leftCount);
  const Apart places{place, left.empty() ? seen.at : offsetOf(left.front()),
                     a.rightFirst.empty() ? seen.at : offsetOf(a.rightFirst),
                     a.number.empty() ? 0 : offsetOf(a.number),
                     static_cast<std::uint32_t>(a.number.size())};
  seen_.push_back(seen);
  if (places.numberSize > 0 || places.left != sideAt(place, false) ||
      places.right != sideAt(place, true)) {
    seen_.back().placedApart = true;
    apart_.push_back(places);
  }
  if (seen.recorded) records_.push_back(place);
  if (wants(kWarnings)) warnRead(a, seen, place);
}

// Where a side starts when its text tells: where the text stands in the
// input, or the "=" for an empty side; kNone for a copied text.
std::uint32_t Diagnostics::sideAt(std::size_t place, bool right) const {
  const SeenAssignment& seen = seen_[place];
  const TextStore::Ref side = right ? seen.rhs : seen.lhs;
  return side.size == 0 ? seen.at : texts_.sourceOffset(side);
}

const Diagnostics::Apart* Diagnostics::apart(std::size_t place) const {
  if (!seen_[place].placedApart) return nullptr;
  const auto at = std::lower_bound(apart_.begin(), apart_.end(), place,
                                   [](const Apart& a, std::size_t p) { return a.place < p; });
  return &*at;
}

std::uint32_t Diagnostics::leftAt(std::size_t place) const {
  const Apart* a = apart(place);
  return a ? a->left : sideAt(place, false);
}

std::uint32_t Diagnostics::rightAt(std::size_t place) const {
  const Apart* a = apart(place);
  return a ? a->right : sideAt(place, true);
}

std::uint32_t Diagnostics::numberAt(std::size_t place) const {
  const Apart* a = apart(place);
  return a ? a->numberAt : 0;
}

std::string_view Diagnostics::numberText(std::size_t place) const {
  const Apart* a = apart(place);
  return a ? analysis_.input().substr(a->numberAt, a->numberSize) : std::string_view{};
}

void Diagnostics::warnRead(const AssignmentRead& a, const SeenAssignment& seen,
                           std::uint32_t place) {
  operatorBefore(seen.at, place);
  noteNames(a);
  if (!seen.recorded) warnings_.numberDropsAssignment(offsetOf(a.number), place);
  if (seen.unterminated) warnings_.unterminatedAssignment(seen.at, place);
  if (!a.secondAssign.empty()) secondAssign(a, seen, place);
  const bool took = leftSideTakesTokens(a, seen, place);
  if (!seen.recorded || took) return;
  leftPath(a, place);
  joinedPath(a.leftWindow, a.leftCount, place, true);
  if (a.secondAssign.empty()) joinedPath(a.rightWindow, a.rightCount, place, false);
}

// A second "=" in a right side: right after the first one, "==", a
// comparison of C read as two assignments' "="; anywhere else, the sign of
// a ";" left out.
void Diagnostics::secondAssign(const AssignmentRead& a, const SeenAssignment& seen,
                               std::uint32_t place) {
  const std::uint32_t second = offsetOf(a.secondAssign);
  if (second == seen.at + 1)
    return warnings_.operatorReadAsAssign(seen.at, place, analysis_.input().substr(seen.at, 2));
  warnings_.secondAssignInRightSide(second, place);
}

bool Diagnostics::leftSideTakesTokens(const AssignmentRead& a, const SeenAssignment& seen,
                                      std::uint32_t place) {
  const std::span<const std::string_view> t = filled(a.leftWindow, a.leftCount);
  const std::size_t start = sideStart(t);
  if (start == 0) return false;
  const std::uint32_t at = start < t.size() ? offsetOf(t[start]) : seen.at;
  warnings_.leftSideTakesTokens(at, place, joined(t.first(start), " "),
                                joined(t.subspan(start), ""));
  return true;
}

// A left side's path is made of its window: the tokens of the side before
// it are left out. (A longer right side is looked up whole.) A brace, or a
// name that stands apart from the window, is no part of the side.
void Diagnostics::leftPath(const AssignmentRead& a, std::uint32_t place) {
  if (a.leftCount <= 3) return;
  const std::string_view first = a.leftWindow.front();
  if (isBrace(a.leftDropped) || separated(a.leftDropped, first)) return;
  const auto tokens = static_cast<std::uint32_t>(std::min<std::uint64_t>(a.leftCount, kNone));
  warnings_.leftPathLeavesOutTokens(offsetOf(first), tokens, place);
}

// Tokens that stand apart run together in a side's path.
void Diagnostics::joinedPath(const std::array<std::string_view, 3>& window, std::uint64_t count,
                             std::uint32_t place, bool left) {
  const std::span<const std::string_view> t = filled(window, count);
  if (count > 3) return;
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (!joinedApart(t[i], t[i + 1])) continue;
    const char* end = t.back().data() + t.back().size();
    warnings_.pathJoinsTokensApart(offsetOf(t.front()), place, left,
                                   std::string_view(t.front().data(), end - t.front().data()));
    return;
  }
}

// An "=" right after bytes that make a compound assignment or a comparison
// in C: the bytes are skipped, or a "*" or "&" is taken into the left side,
// and the "=" makes an assignment. The "=" is before the current token, and
// so are the bytes read.
void Diagnostics::operatorBefore(std::uint32_t assign, std::uint32_t place) {
  const std::string_view input = analysis_.input();
  if (assign == 0) return;
  const char c = input[assign - 1];
  std::uint32_t from = assign - 1;
  if (c == '<' || c == '>') {
    if (c == '>' && from > 0 && input[from - 1] == '-') return;  // "->" before "="
    if (from > 0 && input[from - 1] == c) --from;
  } else if (std::string_view("+-*/%&|^!").find(c) == std::string_view::npos) {
    return;
  }
  if (c == '/' && from > 0 && input[from - 1] == '*') return;  // the end of a comment
  warnings_.operatorReadAsAssign(from, place, input.substr(from, assign + 1 - from));
}

// The names each side makes paths of: those of its window, but for a left
// side's tokens taken from before it, for the right side of an assignment
// dropped (it makes no path), and for a name after "." or "->" (a field).
void Diagnostics::noteNames(const AssignmentRead& a) {
  const std::span<const std::string_view> left = filled(a.leftWindow, a.leftCount);
  const std::size_t start = sideStart(left);
  noteNames(left, filledWords(a.leftWords, a.leftCount), a.leftCount, start,
            start > 0 ? left[start - 1] : a.leftDropped);
  if (a.recorded)
    noteNames(filled(a.rightWindow, a.rightCount), filledWords(a.rightWords, a.rightCount),
              a.rightCount, 0, a.rightDropped);
}

void Diagnostics::noteNames(std::span<const std::string_view> side,
                            std::span<const std::uint32_t> words, std::uint64_t count,
                            std::size_t from, std::string_view before) {
  for (std::size_t i = from; i < side.size(); ++i) {
    const std::string_view name = side[i];
    const std::string_view previous = i > 0 ? side[i - 1] : before;
    if (!startsWord(name) || previous == "." || previous == "->") continue;
    // The last token of a side alone, or after "*" or "&", is a path of its own.
    const bool own = i + 1 == side.size() &&
                     ((count == 1) || (i > 0 && (side[i - 1][0] == '*' || side[i - 1][0] == '&')));
    // A name declared before this use was read with its kind; only a name
    // used before any declaration of it may be one of those told of. (A
    // side is told once read whole, and a declaration may stand inside it.)
    const std::uint32_t at = offsetOf(name);
    if (declaredBefore(name, words[i], at)) continue;
    const auto [entry, added] =
        nameIndex_.try_emplace(name, static_cast<std::uint32_t>(names_.size()));
    if (added) names_.push_back({name, at, kNone});
    NameUse& use = names_[entry->second];
    if (own && use.own == kNone) use.own = at;
  }
}

// Whether the first declaration of a name stands before `at`, and the name
// has not been kept as used before it; a word found so is not looked up again.
bool Diagnostics::declaredBefore(std::string_view name, std::uint32_t word, std::uint32_t at) {
  const bool numbered = word < kWordNotLooked;
  if (numbered && word < declaredWords_.size() && declaredWords_[word]) return true;
  if (!nameIndex_.empty() && nameIndex_.contains(name)) return false;
  const Declarations& declarations = analysis_.declarations();
  const int v = declarations.firstVariable(name);
  if (v < 0 || declarations.variable(static_cast<std::uint32_t>(v)).offset >= at) return false;
  if (numbered) {
    if (declaredWords_.size() <= word) declaredWords_.resize(std::size_t{word} + 1);
    declaredWords_[word] = true;
  }
  return true;
}

void Diagnostics::lineComment(std::uint32_t at) {
  if (wants(kWarnings)) warnings_.lineComment(at);
}

void Diagnostics::literal(std::uint32_t open, std::uint32_t close) {
  if (wants(kWarnings)) literals_.emplace_back(open, close);
}

void Diagnostics::nestedComment(std::uint32_t inner, std::uint32_t outer, std::uint32_t end) {
  if (wants(kWarnings)) warnings_.nestedComment(inner, outer, end);
}

void Diagnostics::definitionClosed(std::uint32_t brace, std::string_view name) {
  if (wants(kWarnings)) definitionsClosed_.emplace_back(brace, name);
}

void Diagnostics::initializer(std::uint32_t assign) {
  if (wants(kWarnings)) warnings_.initializerIgnored(assign);
}

void Diagnostics::declarationRunsOn(std::string_view keyword, std::uint32_t at, std::uint32_t end) {
  if (!wants(kWarnings)) return;
  const std::string_view input = analysis_.input();
  warnings_.declarationRunsOn(at, keyword, offsetOf(keyword), end < input.size() ? end : kNone,
                              input.substr(at, 1));
}

void Diagnostics::declarationEnded(std::uint32_t end) { lastDeclarationEnd_ = end; }

// A name declared or defined again is told of once, at the first
// declaration or definition that is ignored.
void Diagnostics::secondDeclaration(std::uint32_t at, std::uint32_t first, std::string_view name,
                                    int firstKind) {
  if (!wants(kWarnings) || !declaredAgain_.insert({firstKind == 0, name}).second) return;
  warnings_.secondDeclaration(at, first, name, firstKind);
}

// A statement that a declaration list ended has a type word.
void Diagnostics::statementSkipped(std::string_view first, std::uint32_t end) {
  if (wants(kWarnings) && end != lastDeclarationEnd_)
    skippedStatements_.emplace_back(offsetOf(first), first);
}

void Diagnostics::unionBody(std::string_view unionWord) {
  if (wants(kWarnings)) warnings_.unionDeclaresVariables(offsetOf(unionWord));
}

void Diagnostics::scanned() {
  if (!wants(kWarnings)) return;
  literalWarnings();
  afterDefinitions();
  skippedStatements();
  nameWarnings();
}

// A literal that no quote closes on its line runs to the line's end.
void Diagnostics::literalWarnings() {
  const std::string_view input = analysis_.input();
  for (auto [open, close] : literals_) {
    std::size_t end = close != kNone ? std::size_t{close} + 1 : input.find('\n', open);
    if (end == std::string_view::npos) end = input.size();
    warnings_.quotesSkipped(open, input.substr(open, end - open));
  }
  std::vector<std::pair<std::uint32_t, std::uint32_t>>().swap(literals_);
}

// A name, or a "*" and a name, right after a definition's "}" is where C
// would declare variables of the structure; here it begins a statement.
// Its place is kept, in order, so that the statement it begins is not told
// of again as skipped.
void Diagnostics::afterDefinitions() {
  const std::string_view input = analysis_.input();
  std::vector<std::pair<std::uint32_t, std::string_view>> told;
  for (const auto& [brace, structure] : definitionsClosed_) {
    std::size_t at = brace + 1;
    while (at < input.size() && isSpace(input[at]))
      ++at;
    std::size_t name = at;
    while (name < input.size() && (input[name] == '*' || isSpace(input[name])))
      ++name;
    std::size_t end = name;
    while (end < input.size() && isLetterOrDigit(input[end]))
      ++end;
    if (name == end || !isLetter(input[name])) continue;
    warnings_.namesAfterDefinition(static_cast<std::uint32_t>(at), input.substr(name, end - name),
                                   structure);
    told.emplace_back(static_cast<std::uint32_t>(at), std::string_view{});
  }
  definitionsClosed_.swap(told);
}

void Diagnostics::skippedStatements() {
  auto told = definitionsClosed_.begin();
  for (const auto& [at, first] : skippedStatements_) {
    while (told != definitionsClosed_.end() && told->first < at)
      ++told;
    if (told != definitionsClosed_.end() && told->first == at) continue;
    warnings_.statementSkipped(at, first);
  }
  std::vector<std::pair<std::uint32_t, std::string_view>>().swap(definitionsClosed_);
  std::vector<std::pair<std::uint32_t, std::string_view>>().swap(skippedStatements_);
}

// A name that no declaration names is a variable of its own; a structure
// variable that made a path of its own before its first declaration made it
// without field paths, and naming it alone adds them no more.
void Diagnostics::nameWarnings() {
  const Declarations& declarations = analysis_.declarations();
  for (const NameUse& use : names_) {
    const int v = declarations.firstVariable(use.name);
    if (v < 0) {
      warnings_.undeclaredName(use.first, use.name);
      continue;
    }
    const int kind = declarations.kindOf(v);
    const std::uint32_t declared = declarations.variable(static_cast<std::uint32_t>(v)).offset;
    if (kind != STRUCTVAR && kind != STRUCTPTR) continue;
    if (use.own < declared) warnings_.namedBeforeDeclaration(use.own, declared, use.name, false);
    if (use.first < declared) structuresNamedEarly_.try_emplace(use.name, declared, false);
  }
  std::vector<NameUse>().swap(names_);
  decltype(nameIndex_)().swap(nameIndex_);
  std::vector<bool>().swap(declaredWords_);
}

// A field named before the declaration of its structure variable: the
// variable, being no path, has no relations to record.
void Diagnostics::relationNotRecorded(std::uint32_t path, std::string_view base,
                                      std::string_view label) {
  if (!wants(kWarnings)) return;
  const std::uint32_t at = pathOffset(path);
  if (!structuresNamedEarly_.empty()) {
    const auto early = structuresNamedEarly_.find(base);
    if (early != structuresNamedEarly_.end() && at < early->second.first) {
      auto& [declared, told] = early->second;
      if (!told) warnings_.namedBeforeDeclaration(at, declared, base, true);
      told = true;
      return;
    }
  }
  warnings_.relationNotRecorded(at, path, base, label);
}

void Diagnostics::assignmentMerge(std::size_t record, std::uint32_t j, std::uint32_t k) {
  if (wants(kProvenance)) provenance_.assignment(record, j, k);
  if (follow) follow->assignmentMerge(record, j, k);
}

void Diagnostics::merging(std::uint32_t x, std::uint32_t y, std::uint32_t pairs) {
  if (wants(kProvenance)) provenance_.merging(x, y);
  if (follow) follow->merging(x, y, pairs);
}

void Diagnostics::pair(std::uint32_t c, std::uint32_t n, std::uint32_t p, std::uint32_t q) {
  if (wants(kProvenance)) provenance_.pair(c, n);
  if (follow) follow->pair(c, n, p, q);
}

void Diagnostics::finish() {
  if (!wants(kWarnings)) return;
  skippedWords();
  sideWarnings();
  bidiControls();
  warnings_.sort();
}

// Each bidirectional control character of the input, in comments too: it
// can make the text around it show in another order than it is read in.
void Diagnostics::bidiControls() {
  const std::string_view input = analysis_.input();
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (input[i] != '\xE2' && input[i] != '\xD8') continue;
    if (const std::uint32_t code = bidiControlAt(input.substr(i))) {
      warnings_.bidiControl(static_cast<std::uint32_t>(i), code);
      i += bidiControlLength(code) - 1;
    }
  }
}

// A recorded assignment a side of which is not a path merges nothing.
void Diagnostics::sideWarnings() {
  const AssignTable& table = analysis_.statements().assignTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].lhs == kNone) warnings_.sideNotAPath(leftAt(records_[i]), records_[i], true);
    if (table[i].rhs == kNone) warnings_.sideNotAPath(rightAt(records_[i]), records_[i], false);
  }
}

}  // namespace aliasclasses
