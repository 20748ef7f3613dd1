/*
 * Fills in an ad request step by step: each builder call changes the request it holds and returns
 * the builder, so calls can be chained.
 */
#include "sdk/admob/ad_request.h"

#include "sdk/admob/ad_types.h"

namespace hl::sdk::admob {

const AdSize AdSize::Banner{320, 50};
// The overlay scales these by screen width / 360: 900 x 750 pixels on a screen 1080 wide.
const AdSize AdSize::MediumRectangle{300, 250};
const AdSize AdSize::Leaderboard{728, 90};

AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword) {
  request_.keywords_.push_back(std::move(keyword));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string deviceId) {
  request_.testDevices_.push_back(std::move(deviceId));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
  // A repeated key replaces its earlier value, whereas keywords and test devices pile up.
  request_.extras_[std::move(key)] = std::move(value);
  return *this;
}

AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool tag) {
  request_.childDirected_ = tag;
  return *this;
}

bool AdRequest::IsDefault() const {
  return keywords_.empty() && testDevices_.empty() && extras_.empty() && !childDirected_;
}

}  // namespace hl::sdk::admob
