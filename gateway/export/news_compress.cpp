// The texts of compressing the news batch with the outside COMPRESS program.
#include "gateway/export/news_compress.h"

#include "common/support/outside_programs.h"
#include "common/support/settings.h"

namespace vorkel::exporting {

// Derives the names and texts of the compress step from one base name: with base "N1" the command
// packs N1.DAT, the result is expected as N1.DXZ, and both messages name these files.
std::string CompressCommand(const std::string& base) {
  // The redirection stays outside CommandWord, so that the shell acts on it.
  return support::CommandWord(support::Cfg.ArchiverPath + "COMPRESS") + " " +
         support::CommandWord(support::Cfg.InternetInDir + base + ".DAT") + " > NUL";
}

std::string CompressedBatchPath(const std::string& base) {
  return support::Cfg.InternetInDir + base + ".DXZ";
}

std::string CompressFailedMessage(const std::string& base) {
  return "< COMPRESS unable to archive " + base + ".DAT >";
}

std::string CompressRenamedNotice(const std::string& base) {
  return base + ".DXZ  has been renamed to:  " + base + ".DAT";
}

}  // namespace vorkel::exporting
