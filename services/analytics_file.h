#pragma once
// The opt-in local analytics sink: every event appended as one JSON line to a file in the
// user's data folder. Each line goes out in one append write of the whole line, so a line
// is either in the file whole or not at all (a torn last line from a crash is closed off
// before the next one), and a write costs microseconds: no frame waits on it.
//
// Only a regular file is written, never one reached through a link (nor a FIFO, which would
// hold the game once full). Past kMaxBytes the file becomes "analytics.jsonl.1" (replacing
// an earlier one) and a new file starts: the two hold the latest events, at most twice that.

#include <string>

#include "services/analytics.h"

class AnalyticsFile : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr long kMaxBytes = 1 << 20;
  std::string folder;  // set before the first event

  ~AnalyticsFile() override { Close(); }
  std::string path() const;
  void RecordEvent(const AnalyticsEvent& event) override;

 protected:
  void OnDestroy() override { Close(); }

 private:
  bool Open();
  void Close();
  bool Rotate();
  void Fail(const std::string& what);

  int fd_ = -1;
  long size_ = 0;  // of the open file
  bool failed_ = false;
  bool startWithNewline_ = false;
};
