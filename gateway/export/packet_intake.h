// Reading the packets of ScratchDir message by message and handing each message on.
#pragma once
#include <string>

#include "gateway/export/message_step.h"

namespace vorkel::exporting {

/// Each "*.PKT" of ScratchDir in the sorted order of one listing taken first: ReadPacket.
void ReadPackets(MessageStep& step);

/// Reads ScratchDir + name message by message (fidonet::PacketReader).  For each message the
/// current header and Message are filled (MessageStep says how), the message is counted,
/// step.Convert runs, then the packet password is tested: a refused packet is read no
/// further (this message, counted a problem, is its last), its rejection extension becomes
/// "SEC" and the starred PasswordMismatchText is shown and logged.  Otherwise step.Forward
/// runs; when it fails the packet stays as it is, StatusMessage and PendingLogLine hold the
/// failure and the run ends (EndRun).  Afterwards DisposePacket, step.EndPacket, and the
/// pending log line is written.
/// A file shorter than a packet header, or one that ends inside a message, is logged
/// "< " + ScratchDir + name + " Not FTS compliant >" and set aside as name.BAD (the messages
/// before the cut were handed on), so that later runs go past it.  A packet that cannot be
/// opened or read (held by another program, ...) stays for the next run.
void ReadPacket(const std::string& name, MessageStep& step);

}  // namespace vorkel::exporting
