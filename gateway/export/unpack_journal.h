// The journal of the bundle being unpacked: what a stopped run may have left of its files.
#pragma once
#include <string>
#include <vector>

namespace vorkel::exporting {

inline constexpr const char* kUnpackJournalName = "VRKUNPK.JNL";

/// HomeDir + kUnpackJournalName.
std::string UnpackJournalPath();

/// Before bundle (in ScratchDir) is unpacked: its name and the names ScratchDir holds now,
/// written whole.  Sets ErrorStatus and returns it.
int JournalUnpacking(const std::string& bundle, const std::vector<std::string>& before);

/// The bundle's files are durable and it is deleted, or nothing of it is left: the journal goes.
void EndUnpackJournal();

/// Before bundles are collected: when a stopped run was unpacking a bundle that is still in
/// ScratchDir, the files it had made (those ScratchDir holds beyond the journal's names) are
/// removed, whole or not, so that the bundle is unpacked afresh; a journal whose bundle is
/// gone, or that a stop cut short (nothing unpacked yet), is just removed.
void TakeUpStoppedUnpacking();

}  // namespace vorkel::exporting
