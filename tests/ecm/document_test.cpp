/*
 * Tests for Document and for saving documents. A Document gathers text pieces until Close adds the
 * closing envelope for its kind; after that it accepts nothing more. SaveDocument requires a
 * closed Document. It writes the text into the destination folder under a temporary name, renames
 * it into place, then writes the archive copy. SaveDocuments checks the whole batch first, then
 * writes every destination before any archive copy. NamesSeen watches a folder with inotify to see
 * these steps.
 */
#include "ecm/document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "support/crlf_lines.h"
#include "support/test_env.h"

namespace quorb {
namespace {

using testing::CrLfLines;
using testing::ReadText;
using testing::TempDir;

// The kinds differ in their empty lines: customers end with an extra blank line, and deposit
// invoices have none at all.
TEST(Document, EnvelopesOfEachKind) {
  const struct {
    DocumentKind kind;
    std::string text;
  } cases[] = {
      {DocumentKind::kCustomers, "<CUSTOMERS>\r\n</CUSTOMERS>\r\n\r\n</DOCUMENT>\r\n\r\n"},
      {DocumentKind::kSalesOrders, "<SOS>\r\n</SOS>\r\n\r\n</DOCUMENT>\r\n"},
      {DocumentKind::kInvoices, "<INVOICES>\r\n</INVOICES>\r\n\r\n</DOCUMENT>\r\n"},
      {DocumentKind::kDepositInvoices, "<INVOICES>\r\n</INVOICES>\r\n</DOCUMENT>\r\n"},
      {DocumentKind::kPurchaseOrders, "<POS>\r\n</POS>\r\n\r\n</DOCUMENT>\r\n"},
  };
  for (const auto& c : cases) {
    Document doc(c.kind);
    doc.Close();
    EXPECT_EQ(doc.Text(),
              CrLfLines({R"(<?xml version="1.0" encoding="UTF-8"?>)", "<DOCUMENT>"}) + c.text);
  }
}

TEST(Document, NothingIsAddedOnceClosed) {
  Document doc(DocumentKind::kSalesOrders);
  doc.Add("piece");
  doc.Close();
  // Once the document is closed, both a further Add and a second Close throw std::logic_error.
  EXPECT_THROW(doc.Add("late"), std::logic_error);
  EXPECT_THROW(doc.Close(), std::logic_error);
}

Document Closed() {
  Document doc(DocumentKind::kSalesOrders);
  doc.Add("<SO/>");
  doc.Close();
  return doc;
}

// Every file name that appears in `folder` while `action` runs, as created or renamed into it.
std::vector<std::string> NamesSeen(const std::filesystem::path& folder,
                                   const std::function<void()>& action) {
  // The watch is non-blocking, so the read loop ends when the queued events run out (read returns
  // -1) instead of waiting. The events from the action are queued and read only after it returns.
  const int fd = inotify_init1(IN_NONBLOCK);
  EXPECT_GE(fd, 0);
  inotify_add_watch(fd, folder.c_str(), IN_CREATE | IN_MOVED_TO);
  action();
  std::vector<std::string> names;
  // The buffer is aligned so that each record can be read through an inotify_event pointer.
  alignas(inotify_event) char buffer[8192];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) {
    for (char* p = buffer; p < buffer + n;) {
      const auto* event = reinterpret_cast<inotify_event*>(p);
      // Only creation and move-in are watched, so any event without IN_CREATE is a rename into the
      // folder.
      names.push_back(std::string(event->mask & IN_CREATE ? "created " : "renamed to ") +
                      event->name);
      // Records vary in length: each has the fixed header plus `len` bytes of name.
      p += sizeof(inotify_event) + event->len;
    }
  }
  close(fd);
  return names;
}

// Exactly two events are expected. First a file is created under a temporary name that does not
// end in .xml, so ECM ignores it. Then a rename onto SO.xml replaces the older document in one
// step.
TEST(SaveDocument, WritesUnderANameEcmIgnoresThenRenames) {
  TempDir in, archive;
  testing::WriteText(in / "SO.xml", "older document");
  const Document doc = Closed();
  const auto names = NamesSeen(in.path(), [&] {
    SaveDocument(DefaultEnv(), doc, in / "SO.xml", archive / "SO - 03-15-2024-14-05-09.xml");
  });
  ASSERT_EQ(names.size(), 2u);
  EXPECT_THAT(names[0], ::testing::StartsWith("created "));
  EXPECT_THAT(names[0], ::testing::Not(::testing::EndsWith(".xml")));
  EXPECT_EQ(names[1], "renamed to SO.xml");
  EXPECT_EQ(ReadText(in / "SO.xml"), doc.Text());
  EXPECT_EQ(ReadText(archive / "SO - 03-15-2024-14-05-09.xml"), doc.Text());
}

// The destination is written before the archive copy fails. Only SO.xml is left in the folder: no
// temporary file remains.
TEST(SaveDocument, MissingArchiveFolderFailsAfterTheDocumentWasSaved) {
  TempDir in;
  const Document doc = Closed();
  EXPECT_THROW(SaveDocument(DefaultEnv(), doc, in / "SO.xml", in / "missing" / "SO.xml"),
               std::runtime_error);
  EXPECT_EQ(ReadText(in / "SO.xml"), doc.Text());
  EXPECT_THAT(
      std::vector<std::filesystem::path>(std::filesystem::directory_iterator(in.path()), {}),
      ::testing::SizeIs(1));
}

// When the destination cannot be written, the call throws before any archive copy is made, so the
// archive folder stays empty.
TEST(SaveDocument, MissingDestinationFolderWritesNothing) {
  TempDir archive;
  EXPECT_THROW(
      SaveDocument(DefaultEnv(), Closed(), archive / "missing" / "SO.xml", archive / "SO.xml"),
      std::runtime_error);
  EXPECT_TRUE(std::filesystem::is_empty(archive.path()));
}

TEST(SaveDocument, AnOpenDocumentIsNotSaved) {
  TempDir in;
  EXPECT_THROW(SaveDocument(DefaultEnv(), Document(DocumentKind::kSalesOrders), in / "SO.xml",
                            in / "copy.xml"),
               std::logic_error);
}

// Both destinations are written even though every archive copy fails, because all destinations
// come before any archive copy.
TEST(SaveDocuments, EveryDestinationBeforeAnyArchiveCopy) {
  TempDir in;
  const Document so = Closed();
  Document deposits(DocumentKind::kDepositInvoices);
  deposits.Close();
  // The archive folder is missing: both documents reach ECM all the same.
  EXPECT_THROW(
      SaveDocuments(DefaultEnv(), {{&so, in / "SO.xml", in / "missing" / "SO.xml"},
                                   {&deposits, in / "Invoice.xml", in / "missing" / "I.xml"}}),
      std::runtime_error);
  EXPECT_EQ(ReadText(in / "SO.xml"), so.Text());
  EXPECT_EQ(ReadText(in / "Invoice.xml"), deposits.Text());

  TempDir other;
  const Document open(DocumentKind::kInvoices);
  // One open document anywhere in the batch makes the whole call throw before anything is written,
  // including the closed document listed first.
  EXPECT_THROW(SaveDocuments(DefaultEnv(), {{&so, other / "SO.xml", other / "a.xml"},
                                            {&open, other / "Invoice.xml", other / "b.xml"}}),
               std::logic_error);
  EXPECT_TRUE(std::filesystem::is_empty(other.path()));
}

}  // namespace
}  // namespace quorb
