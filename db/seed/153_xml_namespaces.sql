-- XmlNamespace: the document namespace of the message types whose published
-- schema does not use the usual "urn:cnaps:std:<family>:2010:tech:xsd:<type>"
-- (dat_value = 报文类型号, dat_name = the namespace). The ISO 20022 carriers
-- take the namespace of their ISO message, whose schema is named by its last
-- segment; the newer ccms versions are published under the year 2019. Every
-- type not listed here keeps the usual namespace. ccms.316, ccms.317 and
-- ccms.319 are believed to ride on ISO messages too (camt.005, camt.006,
-- pacs.002), but their layouts here are CNAPS ones (317: CreDtTm and
-- OrgnlBizQry in the group header, 319: PR status codes in GrpSts) that the
-- ISO schemas reject, so they keep the usual namespace.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('XmlNamespace', 'hvps.111.001.01', 'urn:iso:std:iso:20022:tech:xsd:pacs.008.001.02', 1),
  ('XmlNamespace', 'hvps.112.001.01', 'urn:iso:std:iso:20022:tech:xsd:pacs.009.001.02', 2),
  ('XmlNamespace', 'beps.123.001.01', 'urn:iso:std:iso:20022:tech:xsd:pacs.008.001.02', 3),
  ('XmlNamespace', 'beps.124.001.01', 'urn:iso:std:iso:20022:tech:xsd:pacs.002.001.03', 4),
  ('XmlNamespace', 'beps.125.001.01', 'urn:iso:std:iso:20022:tech:xsd:pacs.008.001.02', 5),
  ('XmlNamespace', 'beps.133.001.01', 'urn:iso:std:iso:20022:tech:xsd:pacs.003.001.02', 6),
  ('XmlNamespace', 'beps.390.001.01', 'urn:iso:std:iso:20022:tech:xsd:camt.055.001.01', 7),
  ('XmlNamespace', 'beps.391.001.01', 'urn:iso:std:iso:20022:tech:xsd:pain.002.001.03', 8),
  ('XmlNamespace', 'ccms.307.001.02', 'urn:iso:std:iso:20022:tech:xsd:camt.056.001.01', 9),
  ('XmlNamespace', 'ccms.308.001.02', 'urn:iso:std:iso:20022:tech:xsd:pacs.002.001.03', 10),
  ('XmlNamespace', 'ccms.318.001.01', 'urn:iso:std:iso:20022:tech:xsd:pacs.004.001.02', 11),
  ('XmlNamespace', 'ccms.320.001.01', 'urn:cnaps:std:ccms:2019:tech:xsd:ccms.320.001.01', 12),
  ('XmlNamespace', 'ccms.321.001.01', 'urn:cnaps:std:ccms:2019:tech:xsd:ccms.321.001.01', 13),
  ('XmlNamespace', 'ccms.801.001.03', 'urn:cnaps:std:ccms:2019:tech:xsd:ccms.801.001.03', 14),
  ('XmlNamespace', 'ccms.928.001.02', 'urn:cnaps:std:ccms:2019:tech:xsd:ccms.928.001.02', 15),
  ('XmlNamespace', 'ccms.928.001.03', 'urn:cnaps:std:ccms:2019:tech:xsd:ccms.928.001.03', 16),
  ('XmlNamespace', 'ccms.929.001.02', 'urn:cnaps:std:ccms:2019:tech:xsd:ccms.929.001.02', 17),
  ('XmlNamespace', 'ccms.929.001.03', 'urn:cnaps:std:ccms:2019:tech:xsd:ccms.929.001.03', 18),
  ('XmlNamespace', 'ccms.931.001.02', 'urn:cnaps:std:ccms:2019:tech:xsd:ccms.931.001.02', 19),
  ('XmlNamespace', 'ccms.931.001.03', 'urn:cnaps:std:ccms:2019:tech:xsd:ccms.931.001.03', 20),
  ('XmlNamespace', 'ccms.999.001.01', 'urn:cnaps:std:ccms:2019:tech:xsd:ccms.999.001.01', 21);
