// The cancel request of a running item export. The export owns it and "Cancel Export" sets
// it through the export, while the export lets window messages through (the same thread);
// the export's loops read it before each item and picture.
#pragma once

namespace quorb {

class ExportCancel {
 public:
  void Request() { requested_ = true; }
  void Clear() { requested_ = false; }
  bool Requested() const { return requested_; }

 private:
  bool requested_ = false;
};

}  // namespace quorb
