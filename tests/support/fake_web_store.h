// A web store in memory for tests of the runs: it keeps what is uploaded, serves the files
// it is given, answers each script with a set reply and records every call. Each operation
// can be made to fail. Use the simulator (web_store_sim.h) where the real exchange matters.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "webstore/web_store.h"

namespace quorb::testing {

class FakeWebStore : public WebStore {
 public:
  struct Upload {
    std::string remote_path;
    std::string content;
  };

  // What the store holds and answers.
  std::map<std::string, std::string, std::less<>> files;    // remote path -> text
  std::map<std::string, std::string, std::less<>> replies;  // script -> reply ("" if none)
  // When set, answers every script call instead of `replies`.
  std::function<std::string(const std::string& script)> reply;
  // Every upload, in order (`files` keeps only the last of each path).
  std::vector<Upload> uploads;
  // Failure switches: the operation throws std::runtime_error with this text when set.
  std::string connect_error;
  std::string get_error;
  std::string put_error;
  std::string script_error;

  // Everything that happened, in order: "connect", "put <path>", "get <path>", "close",
  // "call <script>".
  std::vector<std::string> calls;

  void ConnectFileDrop() override {
    calls.push_back("connect");
    Fail(connect_error);
    connected_ = true;
  }
  void PutFile(const std::filesystem::path& local, std::string_view remote_path) override {
    calls.push_back("put " + std::string(remote_path));
    RequireConnection();
    Fail(put_error);
    std::ifstream in(local, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + local.string());
    std::ostringstream text;
    text << in.rdbuf();
    files[std::string(remote_path)] = text.str();
    uploads.push_back({std::string(remote_path), text.str()});
  }
  void GetFile(std::string_view remote_path, const std::filesystem::path& local) override {
    calls.push_back("get " + std::string(remote_path));
    RequireConnection();
    Fail(get_error);
    const auto file = files.find(remote_path);
    if (file == files.end()) throw std::runtime_error("no such file " + std::string(remote_path));
    std::ofstream(local, std::ios::binary) << file->second;
  }
  void CloseFileDrop() override {
    calls.push_back("close");
    connected_ = false;
  }
  std::string CallScript(std::string_view script) override {
    calls.push_back("call " + std::string(script));
    Fail(script_error);
    if (reply) return reply(std::string(script));
    const auto answer = replies.find(script);
    return answer == replies.end() ? std::string() : answer->second;
  }

  // The remote paths of the uploads, in order.
  std::vector<std::string> UploadedPaths() const {
    std::vector<std::string> paths;
    for (const Upload& upload : uploads) paths.push_back(upload.remote_path);
    return paths;
  }
  // The scripts called (with their query texts), in order.
  std::vector<std::string> Scripts() const {
    std::vector<std::string> scripts;
    for (const std::string& call : calls) {
      if (call.rfind("call ", 0) == 0) scripts.push_back(call.substr(5));
    }
    return scripts;
  }
  int Connects() const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), "connect"));
  }

 private:
  static void Fail(const std::string& error) {
    if (!error.empty()) throw std::runtime_error(error);
  }
  void RequireConnection() const {
    if (!connected_) throw std::runtime_error("the file drop is not connected");
  }
  bool connected_ = false;
};

}  // namespace quorb::testing
