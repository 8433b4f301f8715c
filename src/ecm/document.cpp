/*
 * Builds an ECM inbound document as an ordered list of text pieces and writes it out. The
 * constructor opens the envelope for the kind, Add appends element pieces, and Close appends the
 * end tags and blocks further pieces. Text joins the pieces with CR LF after each. SaveDocument
 * and SaveDocuments refuse any document that is not closed, then write each text to its
 * destination and to an owner-only archive copy.
 */
#include "ecm/document.h"

#include <memory>
#include <stdexcept>

#include "shell/env.h"

namespace quorb {

namespace {

// Invoices and deposit invoices share the INVOICES tag; they differ only in how Close ends the
// envelope.
std::string_view Collection(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::kCustomers:
      return "CUSTOMERS";
    case DocumentKind::kSalesOrders:
      return "SOS";
    case DocumentKind::kInvoices:
    case DocumentKind::kDepositInvoices:
      return "INVOICES";
    case DocumentKind::kPurchaseOrders:
      return "POS";
  }
  return "";
}

}  // namespace

Document::Document(DocumentKind kind) : kind_(kind) {
  pieces_.emplace_back(R"(<?xml version="1.0" encoding="UTF-8"?>)");
  pieces_.emplace_back("<DOCUMENT>");
  pieces_.push_back("<" + std::string(Collection(kind)) + ">");
}

void Document::Add(std::string piece) {
  if (closed_) throw std::logic_error("the document is closed");
  pieces_.push_back(std::move(piece));
}

void Document::Close() {
  if (closed_) throw std::logic_error("the document is closed");
  const bool deposit = kind_ == DocumentKind::kDepositInvoices;
  // Text adds CR LF after every piece, so a piece that already ends in CR LF leaves an empty line.
  // An invoice document therefore ends "</INVOICES>", an empty line, then "</DOCUMENT>". A deposit
  // invoice document has no empty line between them.
  pieces_.push_back("</" + std::string(Collection(kind_)) + ">" + (deposit ? "" : "\r\n"));
  pieces_.emplace_back(kind_ == DocumentKind::kCustomers ? "</DOCUMENT>\r\n" : "</DOCUMENT>");
  closed_ = true;
}

std::string Document::Text() const {
  size_t size = 0;
  // Two bytes per piece for the CR LF that the loop below appends, so the reserve matches the
  // final length.
  for (const std::string& piece : pieces_) size += piece.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& piece : pieces_) {
    text += piece;
    text += "\r\n";
  }
  return text;
}

void SaveDocument(Env& env, const Document& document, const std::filesystem::path& destination,
                  const std::filesystem::path& archive_copy) {
  if (!document.Closed()) throw std::logic_error("the document is not closed");
  const std::string text = document.Text();
  env.WriteFileAtomic(destination, text);
  env.WriteFileAtomic(archive_copy, text, FileAccess::kOwnerOnly);
}

void SaveDocuments(Env& env, const std::vector<DocumentSave>& saves) {
  // Every document is checked before anything is written, so one open document means no file of
  // the set is touched.
  for (const DocumentSave& save : saves) {
    if (!save.document->Closed()) throw std::logic_error("the document is not closed");
  }
  // Every document is written under its temporary name before any takes its own, so a write
  // that fails (a full disk) leaves ECM none of the set; the temporaries go with the files.
  std::vector<std::string> texts;
  std::vector<std::unique_ptr<AtomicFile>> files;
  for (const DocumentSave& save : saves) {
    // Each text is built once and kept, so the archive copies below get the same bytes as the
    // destinations.
    texts.push_back(save.document->Text());
    files.push_back(env.NewAtomicFile(save.destination));
    files.back()->Write(texts.back());
  }
  for (const auto& file : files) file->Commit();
  for (size_t i = 0; i < saves.size(); ++i) {
    env.WriteFileAtomic(saves[i].archive_copy, texts[i], FileAccess::kOwnerOnly);
  }
}

}  // namespace quorb
