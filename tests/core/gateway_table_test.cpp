#include "zanqob/gateway_table.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include "core/user_data_builtins.h"

namespace {

TEST(GatewayTable, ListsTheUserDataBuiltInsAndCountsThem) {
  const ryGatewayFunction* list = QueryQLFcns_zanqob();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list[0], &getqobuserdata);
  EXPECT_EQ(list[1], &setqobuserdata);
  EXPECT_EQ(list[2], nullptr);
  const zanGatewayTable* table = QueryQLFcnTable_zanqob();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->list, list);
  EXPECT_EQ(table->count, 2u);
  EXPECT_EQ(table->interpreter_id1 >> 32, 0u);
  EXPECT_EQ(table->interpreter_id2 >> 32, 0u);
  EXPECT_EQ(QueryQLFcns_zanqob(), list);
  EXPECT_EQ(QueryQLFcnTable_zanqob(), table);
  static_assert(sizeof(zanGatewayTable) == 4 * sizeof(void*), "four pointer-size words");
}

TEST(GatewayTable, TheEngineCanFindIt) {
  EXPECT_EQ(dlsym(RTLD_DEFAULT, "QueryQLFcnTable_zanqob"),
            reinterpret_cast<void*>(&QueryQLFcnTable_zanqob));
}

}  // namespace
