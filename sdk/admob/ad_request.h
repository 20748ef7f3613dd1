#pragma once
// AdRequest: what a load asks of the network, made with AdRequest::Builder.
//
//   auto request = AdRequest::Builder().AddKeyword("racing").Build();
//
// The test network serves every request the same way; the fields are kept so that a real
// client could pass them on.
#include <map>
#include <string>
#include <vector>

namespace hl::sdk::admob {

class AdRequest {
 public:
  class Builder;

  const std::vector<std::string>& keywords() const { return keywords_; }
  const std::vector<std::string>& testDevices() const { return testDevices_; }
  const std::map<std::string, std::string>& extras() const { return extras_; }
  bool childDirected() const { return childDirected_; }
  // True when nothing was added: a default request.
  bool IsDefault() const;

 private:
  AdRequest() = default;
  std::vector<std::string> keywords_;
  std::vector<std::string> testDevices_;
  std::map<std::string, std::string> extras_;
  bool childDirected_ = false;
};

class AdRequest::Builder {
 public:
  Builder& AddKeyword(std::string keyword);
  Builder& AddTestDevice(std::string deviceId);
  Builder& AddExtra(std::string key, std::string value);
  Builder& TagForChildDirectedTreatment(bool tag);
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

}  // namespace hl::sdk::admob
