// Header values of an exported article or mail in the Internet charset the export writes.
#pragma once
#include <string>

namespace vorkel::exporting {

/// An unstructured value (subject, organisation) of a FidoNet message whose high bytes are
/// in charset: as it is, or with UTF-8 export (ExportsUtf8) in UTF-8 as encoded words.
std::string HeaderText(const std::string& value, const std::string& charset);

/// A display name before an address: as HeaderText, encoded as a phrase.
std::string HeaderPhrase(const std::string& value, const std::string& charset);

/// The local part of the sender's address: with UTF-8 export in ASCII letters ("jörg" gives
/// "jorg"), since an address beyond ASCII reaches few mail systems; else as it is.
std::string AddressLocalPart(const std::string& name, const std::string& charset);

/// The "Organization" value: organisation, or OriginText when it is empty, as HeaderText.
std::string OrganizationValue(const std::string& organisation, const std::string& charset);

/// The "From" value: fullName + " <" + AddressLocalPart(internetName) + InternetDomain + ">",
/// the name as HeaderPhrase.
std::string SenderValue(const std::string& fullName, const std::string& internetName,
                        const std::string& charset);

/// The MIME lines ("MIME-Version", "Content-Type" UTF-8, "Content-Transfer-Encoding" 8bit)
/// with UTF-8 export, each ended by LF; empty otherwise.
std::string MimeHeaderLines();

}  // namespace vorkel::exporting
