/* Writes the sheets the Excel bridge's tests read back, with libxlsxwriter:
 * value-map.xlsx: a sheet "Other" in front of the active sheet "Map", whose headers are
 *   Comparator, maps-to, MAPS TO, Value and Default, with a currency and a date-time cell;
 * no-header.xlsx: four columns of plain texts without a header row;
 * security.xlsx: a user sheet with the headers Pwd, Name and User ID.
 * Build and run: cc make_sheets.c -lxlsxwriter -o make_sheets && ./make_sheets */
#include <xlsxwriter.h>

int main(void) {
  lxw_workbook* map = workbook_new("value-map.xlsx");
  lxw_worksheet* other = workbook_add_worksheet(map, "Other");
  lxw_worksheet* sheet = workbook_add_worksheet(map, "Map");
  worksheet_write_string(other, 0, 0, "Value", NULL);
  worksheet_write_string(other, 1, 0, "not this sheet", NULL);
  lxw_format* money = workbook_add_format(map);
  format_set_num_format(money, "[$\xE2\x82\xAC-407]#,##0.00");
  lxw_format* stamp = workbook_add_format(map);
  format_set_num_format(stamp, "m/d/yyyy h:mm");
  const char* headers[] = {"Comparator", "maps-to", "MAPS TO", "Value", "Default"};
  for (int c = 0; c < 5; ++c) worksheet_write_string(sheet, 0, c, headers[c], NULL);
  worksheet_write_string(sheet, 1, 0, "=", NULL);
  worksheet_write_string(sheet, 1, 1, "ignored", NULL);
  worksheet_write_string(sheet, 1, 2, "Sales", NULL);
  worksheet_write_string(sheet, 1, 3, "S1", NULL);
  worksheet_write_number(sheet, 1, 4, 1, NULL);
  worksheet_write_string(sheet, 2, 0, "<", NULL);
  worksheet_write_string(sheet, 2, 2, "  Ops\xC2\xA0", NULL);
  worksheet_write_number(sheet, 2, 3, 7, NULL);
  worksheet_write_number(sheet, 2, 4, 0, NULL);
  worksheet_write_number(sheet, 3, 2, 38047 + 15.5 / 24, stamp); /* 2004-03-01 15:30 */
  worksheet_write_number(sheet, 3, 3, 12.5, money);
  worksheet_activate(sheet);
  workbook_close(map);

  lxw_workbook* plain = workbook_new("no-header.xlsx");
  lxw_worksheet* rows = workbook_add_worksheet(plain, NULL);
  const char* cells[2][4] = {{"a1", "b1", "c1", "d1"}, {"a2", "b2", "c2", "d2"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) worksheet_write_string(rows, r, c, cells[r][c], NULL);
  workbook_close(plain);

  lxw_workbook* users = workbook_new("security.xlsx");
  lxw_worksheet* list = workbook_add_worksheet(users, NULL);
  const char* names[] = {"Pwd", "Name", "User ID"};
  for (int c = 0; c < 3; ++c) worksheet_write_string(list, 0, c, names[c], NULL);
  worksheet_write_string(list, 1, 0, "s3cret", NULL);
  worksheet_write_string(list, 1, 1, "Ann Baker", NULL);
  worksheet_write_string(list, 1, 2, "ann", NULL);
  workbook_close(users);
  return 0;
}
