// Resolving an imported message's FidoNet recipient from the network address list.
#include "gateway/import/recipient.h"

#include <string>

#include "common/lists/address_lists.h"
#include "common/support/settings.h"
#include "gateway/import/article_state.h"

namespace vorkel::importing {

namespace {

// Tries up to three lookups and lets the first hit fill Article. This one sets name, destination
// and flavour, while the InterNet list sets the name alone. A miss leaves Article unchanged, so
// the next try starts clean.
bool FindNetworkUser(const std::string& key) {
  std::string alias, name, node, flavour;
  if (!lists::FindNetworkEntry(support::Cfg.AddressListFile, key, "", alias, name, node, flavour)) {
    return false;
  }
  Article.ResolvedName = name;
  Article.Destination = node;
  Article.Flavour = flavour;
  return true;
}

bool FindInternetCorrespondent(const std::string& key) {
  std::string address, name, date;
  if (!lists::FindInternetEntry(support::Cfg.InternetListFile, key, address, name, date))
    return false;
  Article.ResolvedName = name;
  return true;
}

}  // namespace

bool ResolveImportRecipient() {
  // "jan@host" gives "jan"; without an "@", find returns npos and the whole address is the key.
  const std::string key = Article.RecipientAddress.substr(0, Article.RecipientAddress.find('@'));
  return FindNetworkUser(key) || FindInternetCorrespondent(key) ||
         FindNetworkUser(Article.RecipientName);
}

}  // namespace vorkel::importing
