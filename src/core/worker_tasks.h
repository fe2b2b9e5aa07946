// Work that the scan's worker threads take on while they have no piece to
// scan: the scanner asks for it and knows nothing of what it is.
#pragma once

namespace aliasclasses {

class WorkerTasks {
 public:
  // Runs one task, when one waits; false when none did. Called on the
  // workers, at once; the tasks synchronise themselves.
  virtual bool runOne() = 0;

 protected:
  ~WorkerTasks() = default;
};

}  // namespace aliasclasses
