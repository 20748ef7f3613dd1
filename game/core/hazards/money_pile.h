#pragma once
// MoneyPile: a coin pile on a bonus level's road. The car's contact pays 10 coins once and
// removes the whole pile (this component sits on a child of the pile).
#include "engine/scene/component.h"

namespace hl {

class MoneyPile : public Behaviour<MoneyPile> {
 public:
  static constexpr int Coins = 10;

 protected:
  void OnCollisionEnter(Collider& other) override;

 private:
  bool paid_ = false;  // a pile pays once even if two contacts arrive before it is gone
};

}  // namespace hl
