# Saves a workbook again with a password through LibreOffice (python3-uno): the protected .xls fixture.
# Run: soffice --headless --accept="pipe,name=ztprotect;urp;" & /usr/bin/python3 save_protected.py IN OUT FILTER PASSWORD
import sys
import time

import uno
from com.sun.star.beans import PropertyValue


def prop(name, value):
    item = PropertyValue()
    item.Name = name
    item.Value = value
    return item


source, target, filter_name, password = sys.argv[1:5]
resolver = uno.getComponentContext().ServiceManager.createInstanceWithContext(
    "com.sun.star.bridge.UnoUrlResolver", uno.getComponentContext())
for attempt in range(60):
    try:
        context = resolver.resolve("uno:pipe,name=ztprotect;urp;StarOffice.ComponentContext")
        break
    except Exception:
        time.sleep(0.5)
desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
document = desktop.loadComponentFromURL(uno.systemPathToFileUrl(source), "_blank", 0, (prop("Hidden", True),))
document.storeToURL(uno.systemPathToFileUrl(target), (prop("FilterName", filter_name), prop("Password", password)))
document.close(True)
