// The header values of the Internet charset, shared by news articles and mails.
#include "gateway/export/mime_header_values.h"

#include "common/support/settings.h"
#include "common/text/ascii_text.h"
#include "gateway/export/header_value.h"
#include "gateway/export/internet_charset.h"

namespace vorkel::exporting {

// Turns FidoNet header values into the form the export writes, which ExportsUtf8 decides. When it
// is off, values pass unchanged and no MIME lines appear; when it is on, texts and names are
// converted from charset to UTF-8 and then encoded. SenderValue and OrganizationValue build on the
// simpler functions, so they follow the same switch.
std::string HeaderText(const std::string& value, const std::string& charset) {
  return ExportsUtf8() ? EncodedText(ToUtf8(value, charset)) : value;
}

std::string HeaderPhrase(const std::string& value, const std::string& charset) {
  return ExportsUtf8() ? EncodedPhrase(ToUtf8(value, charset)) : value;
}

std::string AddressLocalPart(const std::string& name, const std::string& charset) {
  // A name already in ASCII needs no conversion.
  if (!ExportsUtf8() || text::IsAscii(name)) return name;
  return ExportConverters.Convert(name, charset, "ASCII");
}

std::string OrganizationValue(const std::string& organisation, const std::string& charset) {
  return HeaderText(organisation.empty() ? support::Cfg.OriginText : organisation, charset);
}

std::string SenderValue(const std::string& fullName, const std::string& internetName,
                        const std::string& charset) {
  // InternetDomain brings the at-sign, so none is added between the two.
  return HeaderPhrase(fullName, charset) + " <" + AddressLocalPart(internetName, charset) +
         support::Cfg.InternetDomain + ">";
}

std::string MimeHeaderLines() {
  if (!ExportsUtf8()) return "";
  return HeaderLine("MIME-Version", "1.0") +
         HeaderLine("Content-Type", "text/plain; charset=UTF-8") +
         HeaderLine("Content-Transfer-Encoding", "8bit");
}

}  // namespace vorkel::exporting
