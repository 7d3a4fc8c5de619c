// What becomes of each message read from a packet: the checks, then an article or a mail.
#pragma once
#include <string>

#include "gateway/export/message_step.h"

namespace vorkel::exporting {

/// The checks in their order: blocking (TWT), the distribution marker of echomail (local
/// only) or the address lines of netmail, duplicates (DUP), then the newsgroup table for
/// echomail (RTE when no row exports its area) and the article in the run's news batch, or
/// the netmail road (ForwardPacketNetmail).  Every rejection is shown and logged as it
/// happens.  A message counts as passed, its identifier in the export history, only when its
/// article reaches the batch whole (one that does not leaves the history again, AppendArticle);
/// a message a stopped run already wrote is passed again without writing it twice.
class PacketStep : public MessageStep {
 public:
  void BeginPacket(const std::string& name) override;
  void Convert() override;
  StepResult Forward(PacketTally& tally) override;
  StepResult Settle() override;
  void EndPacket(const std::string& name, const PacketTally& tally) override;

 private:
  StepResult WriteArticle(PacketTally& tally, const std::string& newsgroups,
                          const std::string& identifier);

  std::string packet_;
  std::string msgId_;  // the MSGID value of the raw text, before the conversion drops it
  bool lastWasEchomail_ = false;
};

}  // namespace vorkel::exporting
