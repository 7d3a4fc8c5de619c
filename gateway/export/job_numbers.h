// The sequence numbers of job names, reserved in the sequence file in blocks ahead of use.
#pragma once
#include <string>

namespace vorkel::exporting {

/// The next number of SequenceFile for a job name ("0A1F"), counted on from the last one used
/// in hexadecimal.  Numbers are reserved in blocks that grow from 1 to 64 as a run takes more:
/// the file is rewritten once per block, not once per job, and holds the block's last number,
/// so a run killed with numbers left never makes the next one hand them out again.  A
/// sequence file that cannot be written reserves nothing: every number is counted on from
/// the file again, and so does not move on.
std::string TakeJobNumber();

/// Writes the last number handed out back to SequenceFile when a block has numbers left,
/// unless another program (the utility) changed the file meanwhile; ends the block.
void ReturnUnusedJobNumbers();

}  // namespace vorkel::exporting
