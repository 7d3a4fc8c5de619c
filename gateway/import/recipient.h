// Finding the FidoNet user an imported message is addressed to.
#pragma once

namespace vorkel::importing {

/// Looks the article's recipient up: its address's local part in the network address list
/// (AddressListFile), then in the InterNet address list (InternetListFile), then its name in
/// the network address list.  Found: Article.ResolvedName is the listed name; a network
/// list entry also gives Article.Destination (its node text) and Article.Flavour; an entry
/// of the InterNet list alone leaves the destination as it was (GateNode).  Returns found.
bool ResolveImportRecipient();

}  // namespace vorkel::importing
