/*
 * Drives ad units through a repeating cycle: Loading on request, Loaded on the client's report,
 * Show when presented, End on a close or time-out, then a new request after a delay. Awake starts
 * the factory, whose init event builds the unit list, so no request goes out earlier. Units report
 * back through the events wired in CreateAdElement, and Update catches loads that take too long. A
 * show wish or a LoadAll that comes too early is remembered and carried out later. Show requests,
 * impressions and rewards are also logged to analytics.
 */
#include "game/ads/mediation/game_ad.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/report.h"
#include "game/ads/admob/admob_factory.h"
#include "game/config/mopub_ad_unit.h"
#include "game/analytics/an_event_name_ad.h"
#include "game/analytics/game_an.h"

namespace hl {
namespace {

// A function-local static, so it is constructed on first use even if a maker is set during static
// initialisation.
GameAd::FactoryMaker& Maker() {
  static GameAd::FactoryMaker maker;
  return maker;
}

sdk::Parameters FromParameters(const AdElement& element) { return {{"from", element.from}}; }

// The analytics events of each format's requests and impressions.
struct FormatEvents {
  AdType type;
  std::string_view request, impression;
};
constexpr FormatEvents kFormatEvents[] = {
    {AdType::Banner, AnEventNameAd::AdBannerReq, AnEventNameAd::AdBannerImpression},
    {AdType::Interstitial, AnEventNameAd::AdInterstitialReq, AnEventNameAd::AdInterstitialImpression},
    {AdType::Reward, AnEventNameAd::ADRewardReq, AnEventNameAd::ADRewardImpression},
};
// Null for a type without a row, such as Unknown; the log methods then send nothing.
const FormatEvents* EventsOf(AdType type) {
  for (const FormatEvents& e : kFormatEvents)
    if (e.type == type) return &e;
  return nullptr;
}

}  // namespace

// Read once, in Awake, so a maker set later has no effect on an existing GameAd; an empty one
// selects AdMob.
void GameAd::SetFactoryMaker(FactoryMaker maker) { Maker() = std::move(maker); }

void GameAd::Awake() {
  ins = this;
  rewardForwarding_ = ScopedSubscription(EventRewardedVideoReceivedReward, this, &GameAd::EmitRewardReceived);
  adFactory = Maker() ? Maker()() : std::make_unique<AdMobFactory>();
  // Has to precede Init: AdMobFactory raises the event within that call, and missing it would
  // leave the unit list empty.
  factoryInitDone_ = ScopedSubscription(adFactory->EventInitDone, this, &GameAd::AdFactory_EventInitDone);
  adFactory->Init();
}

void GameAd::OnDestroy() {
  // A later instance may have taken over ins, and destroying this one must not clear it.
  if (ins == this) ins = nullptr;
}

void GameAd::AdFactory_EventInitDone() {
  // Only the first report counts; a second would rebuild adList and destroy units in use.
  factoryInitDone_.Reset();
  isInitSdk = true;
  CreateAllAd();
  EventInitDone.Invoke();
  if (isAutoLoadAll) ReqAllAd();
}

void GameAd::CreateAllAd() {
  adList.clear();
  for (const MoPubAdUnit::FormatUnits& format : MoPubAdUnit::MediatedFormats()) CreateAdList(*format.units);
}

void GameAd::CreateAdList(const std::vector<std::string>& units) {
  for (const std::string& unit : units) CreateAdElement(unit);
}

void GameAd::CreateAdElement(const std::string& adUnit) {
  AdType type = MoPubAdUnit::GetAdType(adUnit);
  std::unique_ptr<AdElement> element = adFactory->Create(type);
  if (!element) return;
  element->id = adUnit;
  element->adType = type;
  element->isVisible = false;
  element->state = AdState::None;
  element->EventLoaded.Add(this, &GameAd::Ad_EventLoaded);
  element->EventClose.Add(this, &GameAd::Ad_EventClose);
  element->EventRewardSucess.Add(this, &GameAd::Ad_EventRewardSucess);
  element->EventImpression.Add(this, &GameAd::Ad_EventImpression);
  // Taken before the move empties `element`. Init comes last, when the handlers are wired and the
  // unit can be found in adList.
  AdElement* raw = element.get();
  adList.push_back(std::move(element));
  raw->Init();
}

AdElement* GameAd::GetAdElement(std::string_view adUnit) const {
  for (const auto& element : adList)
    if (element->id == adUnit) return element.get();
  return nullptr;
}

void GameAd::LoadAll() {
  if (isInitSdk)
    ReqAllAd();
  else
    isAutoLoadAll = true;
}

void GameAd::ReqAllAd() {
  // Index loop: nothing here adds elements, but a request may run client code.
  for (size_t i = 0; i < adList.size(); ++i) ReqAd(adList[i].get());
}

// Reports real changes only; setting the same state again is silent. A time of 12.34567 becomes
// 12345.67, rounds to 12346 and is reported as 12.346.
void GameAd::SetState(AdElement* element, AdState state) {
  if (element->state == state) return;
  element->state = state;
  // "time" is game time to the millisecond: the time-outs are checked against it.
  Report::Emit("ad", {{"unit", element->id},
                      {"type", std::string(AdTypeName(element->adType))},
                      {"state", std::string(AdStateName(state))},
                      {"time", std::round(Time::timeAsDouble() * 1000.0) / 1000.0}});
}

void GameAd::ReqAd(AdElement* element) {
  // Only an idle unit may request. This also absorbs surplus waits: if two WaitReqAd routines are
  // pending, the first moves the unit to Loading and the second returns here.
  if (element->state != AdState::None && element->state != AdState::End) return;
  SetState(element, AdState::Loading);
  element->startTime = Time::time();
  element->Req();
}

void GameAd::Update() {
  for (size_t i = 0; i < adList.size(); ++i) CheckTimeout(adList[i].get());
}

void GameAd::CheckTimeout(AdElement* element) {
  // Failed loads end here too, since the AdMob adapters do not pass them on. The limit is
  // exclusive: a load exactly kLoadTimeout old gets another frame.
  if (element->state == AdState::Loading && Time::time() - element->startTime > kLoadTimeout) MarkAdEnd(element);
}

void GameAd::MarkAdEnd(AdElement* element) {
  SetState(element, AdState::End);
  StartCoroutine(WaitReqAd(element, kReRequestDelay));
}

Routine GameAd::WaitReqAd(AdElement* element, float delay) {
  co_await WaitForSeconds(delay);
  ReqAd(element);
}

void GameAd::MarkAdLoaded(AdElement* element) {
  SetState(element, AdState::Loaded);
  // Applies the wish stored while loading: an interstitial asked for early is presented as soon as
  // it loads, and a banner not wanted is hidden.
  ShowAd(element, element->isVisible);
}

// For an interstitial still Loading, ShowAd(true) only stores the wish; on Loaded the call is
// repeated, presents the ad, sets Show and clears the wish, so the next load waits for a new
// request.
void GameAd::ShowAd(AdElement* element, bool isVisible) {
  element->isVisible = isVisible;
  if (element->state != AdState::Loaded) return;  // the wish stays recorded
  element->Show();
  if (isVisible) SetState(element, AdState::Show);
  // A full-screen show request is used up by one presentation; a banner keeps its wish.
  if (element->adType != AdType::Banner) element->isVisible = false;
}

void GameAd::ShowAd(std::string_view adUnit, bool isVisible, std::string_view from) {
  AdElement* element = GetAdElement(adUnit);
  if (!element) return;
  element->from = std::string(from);
  // Counts the wish, not the presentation: it is logged even when the unit is not loaded yet.
  if (isVisible) LogEventAdReq(element);
  ShowAd(element, isVisible);
}

void GameAd::Ad_EventLoaded(AdElement* element) { MarkAdLoaded(element); }

void GameAd::Ad_EventClose(AdElement* element) { MarkAdEnd(element); }

void GameAd::Ad_EventImpression(AdElement* element) { LogEventAdImpression(element); }

void GameAd::Ad_EventRewardSucess(AdElement* element) {
  GameAn::LogEvent(AnEventNameAd::ADRewardReward, 1.0f, FromParameters(*element));
  // Awake subscribed EmitRewardReceived to this event, so the call also raises
  // EventUserRewardReceived, which carries no arguments.
  EventRewardedVideoReceivedReward.Invoke(element->id, "lable", 0.0f);
}

void GameAd::EmitRewardReceived(const std::string& /*adUnit*/, const std::string& /*label*/, float /*amount*/) {
  EventUserRewardReceived.Invoke();
}

void GameAd::LogEventAdReq(AdElement* element) {
  if (const FormatEvents* events = EventsOf(element->adType))
    GameAn::LogEvent(events->request, 1.0f, FromParameters(*element));
}

void GameAd::LogEventAdImpression(AdElement* element) {
  if (const FormatEvents* events = EventsOf(element->adType))
    GameAn::LogEvent(events->impression, 1.0f, FromParameters(*element));
}

}  // namespace hl
