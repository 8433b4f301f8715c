/*
 * Exercises MemTable as a cursor-based record set. Rows are added through Append, SetFieldText and
 * Post, read back through First, Next, Eof and FieldText, and changed in place through Edit
 * followed by Post or Cancel. The two helpers build a four-column table and walk it, so each test
 * states only the behaviour it checks. The tests fix three rules: a value is converted and
 * truncated by its field's type when it is set, SetFieldText is refused once a row has been
 * posted, and RemoveRows and AppendRows keep row order, with AppendRows adding all of its rows or
 * none.
 */
#include "tables/mem_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quorb {
namespace {

// Name's size of 5 cuts longer text to five characters, while Memo's size of 0 did not truncate a
// 1000-character value.
MemTable SmallTable() {
  return MemTable({{"Name", FieldType::kText, 5},
                   {"Count", FieldType::kInteger, 0},
                   {"Rate", FieldType::kFloat, 0},
                   {"Memo", FieldType::kText, 0}});
}

void AddRow(MemTable& t, const std::string& name) {
  // Post is what stores the pending row; the other three fields are left as Append made them.
  t.Append();
  t.SetFieldText("Name", name);
  t.Post();
}

std::vector<std::string> Walk(MemTable& t) {
  std::vector<std::string> names;
  // Leaves the cursor on the last row, because Next at the end keeps that row current, and
  // CursorStaysOnTheLastAndFirstRowAtTheEnds relies on this.
  for (t.First(); !t.Eof(); t.Next()) names.push_back(t.FieldText("Name"));
  return names;
}

TEST(MemTable, EmptyTableIsAtBothEnds) {
  MemTable t = SmallTable();
  t.First();
  EXPECT_TRUE(t.Eof());
  EXPECT_TRUE(t.Bof());
  EXPECT_TRUE(t.IsEmpty());
  // With no current row, reading a field throws a logic_error rather than returning an empty
  // value.
  EXPECT_THROW(t.FieldText("Name"), std::logic_error);
}

TEST(MemTable, CursorStaysOnTheLastAndFirstRowAtTheEnds) {
  MemTable t = SmallTable();
  for (const char* name : {"a", "b", "c"}) AddRow(t, name);
  EXPECT_THAT(Walk(t), ::testing::ElementsAre("a", "b", "c"));
  EXPECT_EQ(t.FieldText("Name"), "c");  // Next on the last row keeps it current
  // One Prior from the last row clears Eof.
  t.Prior();
  EXPECT_FALSE(t.Eof());
  EXPECT_EQ(t.FieldText("Name"), "b");
  t.Prior();
  // The second Prior is taken on the first row, so it sets Bof and stays on "a".
  t.Prior();
  EXPECT_TRUE(t.Bof());
  EXPECT_EQ(t.FieldText("Name"), "a");
}

TEST(MemTable, FieldsAreFoundByNameInAnyCase) {
  MemTable t = SmallTable();
  AddRow(t, "a");
  EXPECT_EQ(t.FieldText("nAmE"), "a");
  // An unknown field name is an invalid_argument, which differs from the logic_error thrown when
  // there is no current row.
  EXPECT_THROW(t.FieldText("Missing"), std::invalid_argument);
}

TEST(MemTable, ValuesAreConvertedByFieldType) {
  MemTable t = SmallTable();
  t.Append();
  // Truncated to the field's size when set: "longer than five" becomes "longe".
  t.SetFieldText("Name", "longer than five");
  // Integer text is trimmed and normalised: " 42 " reads back as "42".
  t.SetFieldText("Count", " 42 ");
  // Float text is reformatted, so "10.50" reads back as "10.5".
  t.SetFieldText("Rate", "10.50");
  t.SetFieldText("Memo", std::string(1000, 'm'));
  t.Post();
  EXPECT_EQ(t.FieldText("Name"), "longe");
  EXPECT_EQ(t.FieldText("Count"), "42");
  EXPECT_EQ(t.FieldText("Rate"), "10.5");
  EXPECT_EQ(t.FieldText("Memo").size(), 1000u);
  EXPECT_EQ(t.FieldNumber("Rate"), 10.5);
  // A text field has no numeric value, even for a row that has one.
  EXPECT_EQ(t.FieldNumber("Name"), std::nullopt);

  t.Edit();
  // A rejected value leaves the field as it was (Count still reads "42" after Post), and "1,5"
  // fails because only a point separates decimals.
  EXPECT_THROW(t.SetFieldText("Count", "4.5"), std::invalid_argument);
  EXPECT_THROW(t.SetFieldText("Rate", "1,5"), std::invalid_argument);
  // An empty string clears a numeric field, so FieldNumber then gives nullopt.
  t.SetFieldText("Rate", "");
  t.Post();
  EXPECT_EQ(t.FieldText("Count"), "42");
  EXPECT_EQ(t.FieldText("Rate"), "");
  EXPECT_EQ(t.FieldNumber("Rate"), std::nullopt);
}

TEST(MemTable, EditChangesTheRowOnlyWhenPosted) {
  MemTable t = SmallTable();
  AddRow(t, "a");
  t.Edit();
  t.SetFieldText("Name", "b");
  EXPECT_EQ(t.FieldText("Name"), "b");  // the pending row
  // Cancel drops the pending values and shows the stored row again.
  t.Cancel();
  EXPECT_EQ(t.FieldText("Name"), "a");
  t.Edit();
  t.SetFieldText("Name", "c");
  t.Post();
  EXPECT_EQ(t.FieldText("Name"), "c");
  // After Post no row is being edited, so setting a field throws.
  EXPECT_THROW(t.SetFieldText("Name", "d"), std::logic_error);
}

TEST(MemTable, DeleteMakesTheNextRowCurrentOrTheNewLastRow) {
  MemTable t = SmallTable();
  for (const char* name : {"a", "b", "c"}) AddRow(t, name);
  t.First();
  t.Next();
  // Deleting the middle row "b" makes the next row "c" current; deleting "c", the last row, makes
  // the new last row "a" current.
  t.Delete();
  EXPECT_EQ(t.FieldText("Name"), "c");
  t.Delete();
  EXPECT_EQ(t.FieldText("Name"), "a");
  // Deleting the only row leaves the table empty, with the cursor at Eof.
  t.Delete();
  EXPECT_TRUE(t.IsEmpty());
  EXPECT_TRUE(t.Eof());
}

TEST(MemTable, RemoveRowsKeepsTheOthersInOrder) {
  MemTable t = SmallTable();
  for (const char* name : {"a", "b", "c", "d", "e"}) AddRow(t, name);
  // Flags go by row position and cover only a to d, so "a" and "c" are removed and "e", which has
  // no flag, is kept.
  t.RemoveRows({true, false, true, false});
  EXPECT_THAT(Walk(t), ::testing::ElementsAre("b", "d", "e"));
}

TEST(MemTable, AppendRowsAddsAllOrNothing) {
  MemTable t = SmallTable();
  AddRow(t, "a");
  try {
    // Both indexes are zero-based and count within the batch: "x" is in the batch's row 1, field 1
    // (Count).
    t.AppendRows({{"b", "1"}, {"c", "x"}});
    FAIL() << "no error";
  } catch (const ConversionError& e) {
    EXPECT_EQ(e.row(), 1u);
    EXPECT_EQ(e.field(), 1u);
    EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
  }
  // The failed batch added nothing, not even its valid first row.
  EXPECT_EQ(t.RowCount(), 1u);
  // A row with fewer values than fields is accepted, and batch values are truncated like
  // SetFieldText values: "cccccccc" is stored as "ccccc".
  t.AppendRows({{"b", "1"}, {"cccccccc"}});
  EXPECT_THAT(Walk(t), ::testing::ElementsAre("a", "b", "ccccc"));
}

}  // namespace
}  // namespace quorb
