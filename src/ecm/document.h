// An ECM inbound document: an ordered list of text pieces in the envelope every document
// shares, saved as the pieces in order, each followed by CR LF. Builders add element pieces
// as they go, close the document and save it once, to its destination and as an archive copy.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorb {

class Env;

// What a document holds; it fixes the collection tag and how the envelope ends.
enum class DocumentKind {
  kCustomers,        // <CUSTOMERS>; ends "</CUSTOMERS>\r\n", "</DOCUMENT>\r\n"
  kSalesOrders,      // <SOS>; ends "</SOS>\r\n", "</DOCUMENT>"
  kInvoices,         // <INVOICES>; ends "</INVOICES>\r\n", "</DOCUMENT>"
  kDepositInvoices,  // <INVOICES>; ends "</INVOICES>", "</DOCUMENT>"
  kPurchaseOrders,   // <POS>; ends "</POS>\r\n", "</DOCUMENT>"
};

class Document {
 public:
  // Starts with the XML declaration, <DOCUMENT> and the collection start tag.
  explicit Document(DocumentKind kind);

  // Adds one piece; throws std::logic_error once the document is closed.
  void Add(std::string piece);
  // Adds the collection end tag and the end tag; throws std::logic_error when already closed.
  void Close();
  bool Closed() const { return closed_; }

  const std::vector<std::string>& Pieces() const { return pieces_; }
  // The pieces in order, each followed by CR LF: the file as it is saved.
  std::string Text() const;

 private:
  DocumentKind kind_;
  std::vector<std::string> pieces_;
  bool closed_ = false;
};

// Saves a closed document whole (temporary name in the same folder, then renamed, so ECM
// never reads half of it) to `destination`, replacing a file of that name, then the same text
// to `archive_copy`. Throws when either cannot be written; a document already saved to its
// destination stays there when the archive copy fails. Throws std::logic_error for a document
// that is not closed.
void SaveDocument(Env& env, const Document& document, const std::filesystem::path& destination,
                  const std::filesystem::path& archive_copy);

// One document of a set that is saved together.
struct DocumentSave {
  const Document* document;
  std::filesystem::path destination;
  std::filesystem::path archive_copy;
};
// Saves documents that belong together (a sales order document and the deposit invoices it
// refers to) all or none: every destination is written whole under a temporary name before
// any is renamed into place, then every archive copy is saved. Nothing is written when one of
// them is not closed (std::logic_error); a write that fails throws and leaves no document of
// the set in its destination (a failing archive copy leaves the destinations saved).
void SaveDocuments(Env& env, const std::vector<DocumentSave>& saves);

}  // namespace quorb
