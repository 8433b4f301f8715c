// A WebStore for tests of the runs that need no real peer: it keeps what was uploaded (in
// order), answers script calls from a function, and fails where a test tells it to.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/test_env.h"
#include "webstore/web_store.h"

namespace quorb::testing {

class FakeWebStore : public WebStore {
 public:
  struct Upload {
    std::string remote_path;
    std::string content;
  };

  std::vector<Upload> uploads;
  std::vector<std::string> calls;  // script paths with their query texts
  int connects = 0;
  int closes = 0;
  bool refuse_connect = false;
  // The reply of every script call; by default the end marker alone.
  std::function<std::string(const std::string& script)> reply = [](const std::string&) {
    return std::string(kEndMarker) + "\n";
  };

  void ConnectFileDrop() override {
    ++connects;
    if (refuse_connect) throw std::runtime_error("Login denied");
  }
  void PutFile(const std::filesystem::path& local, std::string_view remote_path) override {
    uploads.push_back({std::string(remote_path), ReadText(local)});
  }
  void GetFile(std::string_view remote_path, const std::filesystem::path&) override {
    throw std::runtime_error("No file " + std::string(remote_path));
  }
  void CloseFileDrop() override { ++closes; }
  std::string CallScript(std::string_view script) override {
    calls.emplace_back(script);
    return reply(calls.back());
  }

  // The remote paths of the uploads, in order.
  std::vector<std::string> UploadedPaths() const {
    std::vector<std::string> paths;
    for (const Upload& upload : uploads) paths.push_back(upload.remote_path);
    return paths;
  }
};

}  // namespace quorb::testing
