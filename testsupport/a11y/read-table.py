#!/usr/bin/python3
"""Prints the tables that stand under a window part of the given caption (a docking palette's
title) as the desktop's accessibility service shows them: one line a row, its cells' texts
separated by tabs, the tables one after the other (a table without rows prints nothing). The exit
status is 1 when no such table shows a row.

    read-table.py PROCESS-ID CAPTION"""
import sys

import pyatspi


def tables(node):
    if node is None:
        return
    if node.getRole() == pyatspi.ROLE_TABLE:
        yield node
    for i in range(node.childCount):
        yield from tables(node.getChildAtIndex(i))


def captioned(node, caption):
    if node is None:
        return
    if node.name == caption:
        yield node
    for i in range(node.childCount):
        yield from captioned(node.getChildAtIndex(i), caption)


def main():
    pid, caption = int(sys.argv[1]), sys.argv[2]
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        application = desktop.getChildAtIndex(i)
        if application is None or application.get_process_id() != pid:
            continue
        for part in captioned(application, caption):
            shown = False
            for table in tables(part):
                cells = table.queryTable()
                for row in range(cells.nRows):
                    texts = []
                    for column in range(cells.nColumns):
                        cell = cells.getAccessibleAt(row, column)
                        texts.append(cell.name if cell is not None else "")
                    print("\t".join(texts))
                    shown = True
            if shown:
                return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
