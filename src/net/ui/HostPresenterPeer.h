#pragma once
// The client as the host's play presenter waits for it: the play goes out
// as its request begins (HostGameSession), and the show goes on once the
// client has it, and again once the client has shown it.

#include "narration/ui/PlayPresenter.h"
#include "net/session/HostGameSession.h"

namespace fb {

class HostPresenterPeer final : public PresenterPeer {
 public:
  explicit HostPresenterPeer(HostGameSession& session) : session_(session) {}

  bool IsHost() const override { return true; }
  void SendPlay(const ShownPlay&, std::function<void()> resume) override { session_.AwaitReceived(std::move(resume)); }
  void AwaitViewed(std::function<void()> resume) override { session_.AwaitViewed(std::move(resume)); }
  void ReportViewed() override {}

 private:
  HostGameSession& session_;
};

}  // namespace fb
