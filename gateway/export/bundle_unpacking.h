// Unpacking the collected bundles in ScratchDir with the configured archiver or a fallback.
#pragma once

namespace vorkel::exporting {

/// Each file of ScratchDir matching PacketPattern (sorted; an empty pattern: none), except
/// packets and the files set aside (extensions PKT, BAD, SEC, TWT, RTE, DUP), is
/// unpacked by the command of Archiver (UnpackCommand), then by each further command of
/// UnpackFallbackOrder, until one unpacks files among which a "*.PKT" (a command that
/// made no packet counts as failed, whatever it returned): ArchiverPath + command + the bundle's path +
/// " " + ScratchDir + "VRKUNPK/" + " > NUL", each path one command word, into that directory
/// of its own, emptied before each command.  The files unpacked are made durable and moved
/// into ScratchDir (one whose name is taken there under the next free "VRK*.PKT" name)
/// before the bundle is deleted.  A bundle that no command opens is
/// logged "< Can't unarchive " + name + "! >" and set aside as name.BAD, so that later runs
/// go past it; a held one stays for the next run.  An Archiver outside the table: false,
/// with StatusMessage and PendingLogLine "< Unknown Archiver! >" and ErrorStatus 1 (the run
/// ends; the bundles stay).  Otherwise true.
bool UnpackBundles();

}  // namespace vorkel::exporting
