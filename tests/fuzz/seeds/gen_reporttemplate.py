"""Seeds of fuzz_reporttemplate: setting_pdf.ini (groups FONT_BIG, FONT_MEDIUM, FONT_SMALL,
FONT_MORE_SMALL, each with "value"), a NUL, then a report template (Reports, Report pages with their
size and margins, ReportBand bands, TContainerField and TContainerLine elements)."""
from fuzzseeds import out_dir, write

INI = "[FONT_BIG]\nvalue=2.12\n[FONT_MEDIUM]\nvalue=0.682\n[FONT_SMALL]\nvalue=0.55\n[FONT_MORE_SMALL]\nvalue=0.48\n"

PAGE = """<Report pageWidth="840" pageHeight="1188" marginsLeft="40" marginsRight="40" marginsTop="40" marginsBottom="40">
  <ReportBand type="ReportTitle" top="0" width="760" height="120">
    <TContainerField type="label" left="10" top="10" width="300" height="30" value="Site&#10;report &amp; more" fontSize="12" fontBold="true" aligmentH="hCenter" aligmentV="vCenter" borderStyle="solid" borderWidth="1px" borderColor="rgba(0,0,0,255)" backgroundColor="rgba(255,255,255,255)"/>
    <TContainerField type="barcode" left="400" top="10" width="80" height="80" value="BINDING-CODE-1234"/>
    <TContainerLine lineStartX="10" lineStartY="100" lineEndX="700" lineEndY="100" borderWidth="2px" borderStyle="dashed"/>
  </ReportBand>
  <ReportBand type="PageFooter" top="0" width="760" height="30">
    <TContainerField type="label" left="600" top="0" width="100" height="20" value="Page 1"/>
  </ReportBand>
</Report>"""


def template(pages):
    return '<?xml version="1.0" encoding="UTF-8"?>\n<Reports lib="QtRPT">\n' + "\n".join(pages) + "\n</Reports>\n"


if __name__ == "__main__":
    d = out_dir()
    write(d, "one-page", template([PAGE]))
    write(d, "two-pages-with-ini", INI + "\0" + template([PAGE, PAGE.replace("Page 1", "Page 2")]))
    write(d, "big-fonts", INI.replace("2.12", "900").replace("0.55", "-1") + "\0" + template([PAGE]))
    write(d, "odd-fonts", "[FONT_BIG]\nvalue=nan\n[FONT_SMALL]\nvalue=\n\0" + template([PAGE]))
    write(d, "no-pages", template([]))
    write(d, "other-root", PAGE)
    write(d, "broken", template([PAGE])[:400])
    write(d, "image", template([PAGE.replace('type="barcode"', 'type="image" picture="iVBORw0KGgo=" imgFormat="PNG"')]))
