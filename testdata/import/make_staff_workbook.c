/* Writes staff-writer.xlsx with libxlsxwriter: the workbook the workbook adapter's tests read.
 * Sheets: "Staff" (40 staff in three levels and one column per number format the adapter
 * recognises), a hidden "Old", a one-column "Notes", an "Offset" sheet whose cells start at C4 and
 * "Zip" (a column with 15 of 21 cells formatted 00000, one with 14). The hire dates carry a time of
 * day that their format does not show.
 * Build and run: cc make_staff_workbook.c -lxlsxwriter -o make_staff_workbook && ./make_staff_workbook */
#include <stdio.h>
#include <xlsxwriter.h>

static const char* kNames[] = {"Ann Baker", "Bob Carter", "Cy Dunn", "Dee Evans", "Eli Fox"};

int main(void) {
  lxw_workbook* book = workbook_new("staff-writer.xlsx");
  lxw_worksheet* staff = workbook_add_worksheet(book, "Staff");
  lxw_worksheet* old = workbook_add_worksheet(book, "Old");
  lxw_worksheet* notes = workbook_add_worksheet(book, "Notes");
  lxw_worksheet* offset = workbook_add_worksheet(book, "Offset");
  lxw_worksheet* zip = workbook_add_worksheet(book, "Zip");
  const char* codes[] = {"00000", "00000-0000", "[<=9999999]###-####;(###) ###-####", "000-00-0000",
                         "[$\xE2\x82\xAC-407]#,##0.00", "0%", "hh:mm:ss", "m/d/yyyy"};
  lxw_format* formats[8];
  for (int i = 0; i < 8; ++i) {
    formats[i] = workbook_add_format(book);
    format_set_num_format(formats[i], codes[i]);
  }
  const char* headers[] = {"id", "name", "managerid", "hire date", "salary", "isassistant",
                           "zip", "zip4", "phone", "ssn", "share", "start"};
  for (int c = 0; c < 12; ++c) worksheet_write_string(staff, 0, c, headers[c], NULL);
  for (int r = 1; r <= 40; ++r) {
    const int id = r, manager = id == 1 ? 0 : id <= 4 ? 1 : 2 + (id - 5) % 3;
    char name[64];
    snprintf(name, sizeof name, "%s %d", kNames[id % 5], id);
    worksheet_write_number(staff, r, 0, id, NULL);
    worksheet_write_string(staff, r, 1, name, NULL);
    if (manager) worksheet_write_number(staff, r, 2, manager, NULL);
    lxw_datetime hired = {2004, 3, 1 + id % 28, 15, 30, 0};
    worksheet_write_datetime(staff, r, 3, &hired, formats[7]);
    worksheet_write_number(staff, r, 4, 40000 + 250.5 * id, formats[4]);
    worksheet_write_boolean(staff, r, 5, id % 7 == 0, NULL);
    worksheet_write_number(staff, r, 6, 2100 + id, formats[0]);
    worksheet_write_number(staff, r, 7, 210001234.0 + id, formats[1]);
    worksheet_write_number(staff, r, 8, 6175550100.0 + id, formats[2]);
    worksheet_write_number(staff, r, 9, 78051120.0 + id, formats[3]);
    worksheet_write_number(staff, r, 10, id == 1 ? 0.25 : 1.0 / id, formats[5]);
    worksheet_write_number(staff, r, 11, (15.5 + id % 3) / 24.0, formats[6]);
  }
  worksheet_write_string(old, 0, 0, "id", NULL);
  worksheet_write_string(old, 0, 1, "name", NULL);
  worksheet_write_number(old, 1, 0, 99, NULL);
  worksheet_write_string(old, 1, 1, "Former", NULL);
  worksheet_hide(old);
  worksheet_write_string(notes, 0, 0, "Kept for reference", NULL);
  worksheet_write_string(notes, 1, 0, "Second note", NULL);
  worksheet_write_string(offset, 3, 2, "id", NULL);
  worksheet_write_string(offset, 3, 3, "name", NULL);
  worksheet_write_number(offset, 4, 2, 1, NULL);
  worksheet_write_string(offset, 4, 3, "\xC2\xA0 Ann\tBaker ", NULL);
  worksheet_write_number(offset, 6, 2, 2, NULL);
  worksheet_write_string(offset, 6, 3, "Bob", NULL);
  worksheet_write_string(zip, 0, 0, "fifteen", NULL);
  worksheet_write_string(zip, 0, 1, "fourteen", NULL);
  for (int r = 1; r <= 25; ++r) {
    worksheet_write_number(zip, r, 0, 1000 + r, r <= 15 ? formats[0] : NULL);
    worksheet_write_number(zip, r, 1, 1000 + r, r <= 14 ? formats[0] : NULL);
  }
  return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}
