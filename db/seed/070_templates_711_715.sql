-- Bodies of the large-value summary check reply 711 and download reply 715
-- (hvps.711.001.01, hvps.715.001.01, as published), read by the reconciliation
-- replies and by the store of sent messages.
--
-- 循环体: "2" marks the row replaced by the list of payment entries, "3" the
-- row replaced by the list of information entries (a row whose list is empty
-- is left out); "1" marks the rows that describe one list entry and are
-- never written by the replies (their ListGroup makes them a repeating group
-- for the composing windows). oldtag: a 711 row with an oldtag takes the
-- requesting node; a 715 row takes field number oldtag of the stored 714
-- (6 InstgDrctPty, 7 InstgPty of its GrpHdr). MsgId takes the dated running
-- number of 报文标识号序号, CreDtTm the current time, InstgDrctPty and InstgPty
-- the parameter ccpc发起行.
--
-- The same rows serve the windows that compose these types by hand. Markup
-- rows are named by their tag text, so that no lookup by 要素名称 lands on
-- one; the value rows of the two 711 lists carry names of their own. Rows the
-- replies fill from the request (oldtag, and OrgnlMsgId, OrgnlMT, ChckDt)
-- hold a plain default for composing, which the replies never read: the
-- simulated bank's code and the first work date. The 711 OrgnlGrpHdr is
-- optional in the format and written by a composed message only when one of
-- its values is filled (LoadingCheckField; the replies always write it).

-- 711 大额业务对账汇总核对报文
insert into ibpsDetail (IbpsType, 顺序, Tag, oldtag, 要素名称, Kind, Indent, 默认值, 特殊标记, 特殊标记参数, 是否强制项, DisplayFlag, ListGroup, ChildListGroup, Xml类型, 循环体, DisplayWidth, LoadingCheckFlag, LoadingCheckField) values
  ('711', 1, '<SummryFile>', '', '<SummryFile>', 1, 1, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('711', 2, '<GrpHdr>', '', '<GrpHdr>', 1, 2, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('711', 3, 'MsgId', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', 'M', 1, 0, 0, 'Max35Text', '', 200, '', ''),
  ('711', 4, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', 'M', 1, 0, 0, 'ISODateTime', '', 150, '', ''),
  ('711', 5, '<InstgPty>', '', '<InstgPty>', 1, 3, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('711', 6, 'InstgDrctPty', '', '发起直接参与机构', 0, 4, '', '1', 'ccpc发起行', 'M', 1, 0, 0, 'Max14Text', '', 120, '', ''),
  ('711', 7, 'InstgPty', '', '发起参与机构', 0, 4, '', '1', 'ccpc发起行', 'M', 1, 0, 0, 'Max14Text', '', 120, '', ''),
  ('711', 8, '</InstgPty>', '', '</InstgPty>', 1, 3, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('711', 9, '<InstdPty>', '', '<InstdPty>', 1, 3, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('711', 10, 'InstdDrctPty', 'InstgDrctPty', '接收直接参与机构', 0, 4, '313290000017', '', '', 'M', 1, 0, 0, 'Max14Text', '', 120, '', ''),
  ('711', 11, 'InstdPty', 'InstgPty', '接收参与机构', 0, 4, '313290000017', '', '', 'M', 1, 0, 0, 'Max14Text', '', 120, '', ''),
  ('711', 12, '</InstdPty>', '', '</InstdPty>', 1, 3, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('711', 13, 'SysCd', '', '系统编号', 0, 3, 'HVPS', '', '', 'M', 1, 0, 0, 'SystemCode1', '', 150, '', ''),
  ('711', 14, '</GrpHdr>', '', '</GrpHdr>', 1, 2, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('711', 15, '<OrgnlGrpHdr>', '', '<OrgnlGrpHdr>', 1, 2, '', '', '', '', 0, 0, 0, '', '', 0, '1', '原报文标识号|原发起参与机构|原报文类型'),
  ('711', 16, 'OrgnlMsgId', '', '原报文标识号', 0, 3, '', '', '', 'M', 1, 0, 0, 'Max35Text', '', 200, '1', '原报文标识号|原发起参与机构|原报文类型'),
  ('711', 17, 'OrgnlInstgPty', 'InstgPty', '原发起参与机构', 0, 3, '', '', '', 'M', 1, 0, 0, 'Max14Text', '', 120, '1', '原报文标识号|原发起参与机构|原报文类型'),
  ('711', 18, 'OrgnlMT', '', '原报文类型', 0, 3, '', '', '', 'M', 1, 0, 0, 'Max35Text', '', 200, '1', '原报文标识号|原发起参与机构|原报文类型'),
  ('711', 19, '</OrgnlGrpHdr>', '', '</OrgnlGrpHdr>', 1, 2, '', '', '', '', 0, 0, 0, '', '', 0, '1', '原报文标识号|原发起参与机构|原报文类型'),
  ('711', 20, '<SummryFileInf>', '', '<SummryFileInf>', 1, 2, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('711', 21, 'ChckDt', '', '对账日期', 0, 3, '2013-01-01', '', '', 'M', 1, 0, 0, 'ISODate', '', 100, '', ''),
  ('711', 22, 'TtlPmt', '', '业务报文对账记录数', 0, 3, '0', '', '', 'M', 1, 0, 0, 'Max8NumericText', '', 120, '', ''),
  ('711', 23, '<ChckPmtInfDtls>', '', '<ChckPmtInfDtls>', 1, 3, '', '', '', '', 0, 1, 0, '', '2', 0, '', ''),
  ('711', 24, 'MT', '', '业务报文类型', 0, 4, 'hvps.111.001.01', '', '', 'M', 1, 1, 0, 'Max35Text', '1', 200, '', ''),
  ('711', 25, 'TxTpCd', '', '业务类型编码', 0, 4, 'A100', '', '', 'M', 1, 1, 0, 'Max6Text', '1', 120, '', ''),
  ('711', 26, 'SndgNbOfTxs', '', '业务发起总笔数', 0, 4, '1', '', '', 'M', 1, 1, 0, 'Max8NumericText', '1', 120, '', ''),
  ('711', 27, 'SndgCtrlSum', '', '业务发起总金额', 0, 4, '+100.00', '', '', 'M', 1, 1, 0, 'SummaryAmountText', '1', 150, '', ''),
  ('711', 28, 'RcvgNbOfTxs', '', '业务接收总笔数', 0, 4, '0', '', '', 'M', 1, 1, 0, 'Max8NumericText', '1', 120, '', ''),
  ('711', 29, 'RcvgCtrlSum', '', '业务接收总金额', 0, 4, '+0.00', '', '', 'M', 1, 1, 0, 'SummaryAmountText', '1', 150, '', ''),
  ('711', 30, 'PrcSts', '', '业务处理状态', 0, 4, 'PR04', '', '', 'M', 1, 1, 0, 'ProcessCode1', '1', 60, '', ''),
  ('711', 31, '</ChckPmtInfDtls>', '', '</ChckPmtInfDtls>', 1, 3, '', '', '', '', 0, 1, 0, '', '1', 0, '', ''),
  ('711', 32, 'TtlMsg', '', '信息报文对账记录数', 0, 3, '0', '', '', 'M', 1, 0, 0, 'Max8NumericText', '', 120, '', ''),
  ('711', 33, '<ChckMsg>', '', '<ChckMsg>', 1, 3, '', '', '', '', 0, 2, 0, '', '3', 0, '', ''),
  ('711', 34, 'MT', '', '信息报文类型', 0, 4, 'ccms.314.001.01', '', '', 'M', 1, 2, 0, 'Max35Text', '1', 200, '', ''),
  ('711', 35, 'TxTpCd', '', '信息业务类型编码', 0, 4, 'K100', '', '', 'M', 1, 2, 0, 'Max6Text', '1', 120, '', ''),
  ('711', 36, 'SndgNbOfTxs', '', '信息发起总笔数', 0, 4, '1', '', '', 'M', 1, 2, 0, 'Max8NumericText', '1', 120, '', ''),
  ('711', 37, 'RcvgNbOfTxs', '', '信息接收总笔数', 0, 4, '0', '', '', 'M', 1, 2, 0, 'Max8NumericText', '1', 120, '', ''),
  ('711', 38, 'PrcSts', '', '信息处理状态', 0, 4, 'PR00', '', '', 'M', 1, 2, 0, 'ProcessCode1', '1', 60, '', ''),
  ('711', 39, '</ChckMsg>', '', '</ChckMsg>', 1, 3, '', '', '', '', 0, 2, 0, '', '1', 0, '', ''),
  ('711', 40, '</SummryFileInf>', '', '</SummryFileInf>', 1, 2, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('711', 41, '</SummryFile>', '', '</SummryFile>', 1, 1, '', '', '', '', 0, 0, 0, '', '', 0, '', '');

-- 715 大额业务下载应答报文
insert into ibpsDetail (IbpsType, 顺序, Tag, oldtag, 要素名称, Kind, Indent, 默认值, 特殊标记, 特殊标记参数, 是否强制项, DisplayFlag, ListGroup, ChildListGroup, Xml类型, 循环体, DisplayWidth, LoadingCheckFlag, LoadingCheckField) values
  ('715', 1, '<TxDwnldgRspn>', '', '<TxDwnldgRspn>', 1, 1, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('715', 2, '<GrpHdr>', '', '<GrpHdr>', 1, 2, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('715', 3, 'MsgId', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', 'M', 1, 0, 0, 'Max35Text', '', 200, '', ''),
  ('715', 4, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', 'M', 1, 0, 0, 'ISODateTime', '', 150, '', ''),
  ('715', 5, '<InstgPty>', '', '<InstgPty>', 1, 3, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('715', 6, 'InstgDrctPty', '', '发起直接参与机构', 0, 4, '', '1', 'ccpc发起行', 'M', 1, 0, 0, 'Max14Text', '', 120, '', ''),
  ('715', 7, 'InstgPty', '', '发起参与机构', 0, 4, '', '1', 'ccpc发起行', 'M', 1, 0, 0, 'Max14Text', '', 120, '', ''),
  ('715', 8, '</InstgPty>', '', '</InstgPty>', 1, 3, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('715', 9, '<InstdPty>', '', '<InstdPty>', 1, 3, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('715', 10, 'InstdDrctPty', '6', '接收直接参与机构', 0, 4, '313290000017', '', '', 'M', 1, 0, 0, 'Max14Text', '', 120, '', ''),
  ('715', 11, 'InstdPty', '7', '接收参与机构', 0, 4, '313290000017', '', '', 'M', 1, 0, 0, 'Max14Text', '', 120, '', ''),
  ('715', 12, '</InstdPty>', '', '</InstdPty>', 1, 3, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('715', 13, 'SysCd', '', '系统编号', 0, 3, 'HVPS', '', '', 'M', 1, 0, 0, 'SystemCode1', '', 150, '', ''),
  ('715', 14, '</GrpHdr>', '', '</GrpHdr>', 1, 2, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('715', 15, '<OrgnlGrpHdr>', '', '<OrgnlGrpHdr>', 1, 2, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('715', 16, 'OrgnlMsgId', '', '原报文标识号', 0, 3, '2013010100000001', '', '', 'M', 1, 0, 0, 'Max35Text', '', 200, '', ''),
  ('715', 17, 'OrgnlInstgPty', '7', '原发起参与机构', 0, 3, '313290000017', '', '', 'M', 1, 0, 0, 'Max14Text', '', 120, '', ''),
  ('715', 18, 'OrgnlMT', '', '原报文类型', 0, 3, 'hvps.714.001.01', '', '', 'M', 1, 0, 0, 'Max35Text', '', 200, '', ''),
  ('715', 19, '</OrgnlGrpHdr>', '', '</OrgnlGrpHdr>', 1, 2, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('715', 20, '<TxDwnldgRspnInf>', '', '<TxDwnldgRspnInf>', 1, 2, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('715', 21, '<NPCPrcInf>', '', '<NPCPrcInf>', 1, 3, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('715', 22, 'PrcSts', '', 'NPC处理状态', 0, 4, 'PR04', '', '', 'M', 1, 0, 0, 'Max4Text', '', 60, '', ''),
  ('715', 23, 'PrcCd', '', 'NPC处理码', 0, 4, 'CI000000', '', '', 'M', 1, 0, 0, 'Max8Text', '', 120, '', ''),
  ('715', 24, '</NPCPrcInf>', '', '</NPCPrcInf>', 1, 3, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('715', 25, '<OrgnlMsgCntt>', '', '<OrgnlMsgCntt>', 1, 3, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('715', 26, 'Cntt', '', '应答报文内容原文', 0, 4, '', '', '', 'M', 1, 0, 0, 'xs:string', '', 300, '', ''),
  ('715', 27, 'PrcSts', '', '处理状态', 0, 4, 'PR04', '', '', 'M', 1, 0, 0, 'ProcessCode1', '', 60, '', ''),
  ('715', 28, '</OrgnlMsgCntt>', '', '</OrgnlMsgCntt>', 1, 3, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('715', 29, '</TxDwnldgRspnInf>', '', '</TxDwnldgRspnInf>', 1, 2, '', '', '', '', 0, 0, 0, '', '', 0, '', ''),
  ('715', 30, '</TxDwnldgRspn>', '', '</TxDwnldgRspn>', 1, 1, '', '', '', '', 0, 0, 0, '', '', 0, '', '');
