// Helpers for the search tests: a text-store editor with one window, a
// search progress that can abort after a number of checks, and a replace
// dialog that answers from a script.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "../store/store_fixture.h"
#include "editor/commands/find_text.h"

namespace editor::testing {

class CountingProgress : public SearchProgress {
 public:
  explicit CountingProgress(int abortAfter = -1) : abortAfter_(abortAfter) {}
  bool AbortRequested() override {
    ++polls;
    return abortAfter_ >= 0 && polls > abortAfter_;
  }
  int polls = 0;

 private:
  int abortAfter_;
};

class ScriptedDialog : public ReplaceDialog {
 public:
  explicit ScriptedDialog(std::vector<std::uint8_t> answers = {}, int abortAfterChecks = -1)
      : answers_(std::move(answers)), progress_(abortAfterChecks) {}
  bool AbortRequested() override { return progress_.AbortRequested(); }
  void ShowSearching() override { ++searching; }
  void ShowWorking() override { ++working; }
  // Answers from the script; 0 (aborted) once it runs out.
  std::uint8_t AskReplace(Column first, Column last) override {
    asked.emplace_back(first, last);
    return next_ < answers_.size() ? answers_[next_++] : 0;
  }
  int Polls() const { return progress_.polls; }

  std::vector<std::pair<int, int>> asked;
  int searching = 0;
  int working = 0;

 private:
  std::vector<std::uint8_t> answers_;
  std::size_t next_ = 0;
  CountingProgress progress_;
};

}  // namespace editor::testing
