// The seam between the packet intake and the export of one message: what the intake hands on.
#pragma once
#include <string>

namespace vorkel::exporting {

/// What one packet's messages came to.  The intake counts the messages read and the password
/// refusal; the step counts the rest.
struct PacketTally {
  int read = 0;       // messages handed on, a refused one included
  int passed = 0;     // forwarded (counted by the step)
  int problems = 0;   // not forwarded for a reason that keeps the packet
  int localOnly = 0;  // of the problems, those that only had a local distribution
  std::string rejectionExtension = "BAD";  // "SEC", "TWT", "RTE" or "DUP" when a check refused
};

enum class StepResult {
  kDone,    // the message is forwarded or refused for good
  kFailed,  // it could not be written: its packet must stay for the next run
};

/// The export of the message the intake has just read.  On each call the current header
/// (fidonet::Fido.Header) holds its names, subject, date and addresses (zones from the packet
/// header, nets and nodes from the packed message header, points 0) and Message (reset
/// before) holds its text in FidoNet form.
class MessageStep {
 public:
  virtual ~MessageStep() = default;
  /// Before the first message of the packet ScratchDir + name.
  virtual void BeginPacket(const std::string& name) = 0;
  /// The first step: converts Message.Text (ConvertMessageText).  The intake tests the packet
  /// password right after it.
  virtual void Convert() = 0;
  /// Every further check and the writing of the article or mail; counts passed, problems and
  /// localOnly in tally and may set its rejectionExtension.  kFailed leaves StatusMessage
  /// naming what failed (the intake supplies a text when it is empty).
  virtual StepResult Forward(PacketTally& tally) = 0;
  /// After the last message, before the packet is deleted or set aside: makes what Forward
  /// wrote durable.  kFailed keeps the packet and ends the run, as a failed Forward does.
  virtual StepResult Settle() = 0;
  /// After the packet `name` was deleted or set aside: the summary line may follow.
  virtual void EndPacket(const std::string& name, const PacketTally& tally) = 0;
};

}  // namespace vorkel::exporting
