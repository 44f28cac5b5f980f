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

-- 711 大额业务对账汇总核对报文
insert into ibpsDetail (IbpsType, 顺序, Tag, oldtag, 要素名称, Kind, Indent, 默认值, 特殊标记, 特殊标记参数, 是否强制项, DisplayFlag, ListGroup, ChildListGroup, Xml类型, 循环体) values
  ('711', 1, '<SummryFile>', '', 'SummryFile', 1, 1, '', '', '', '', 0, 0, 0, '', ''),
  ('711', 2, '<GrpHdr>', '', '业务头组件', 1, 2, '', '', '', '', 0, 0, 0, '', ''),
  ('711', 3, 'MsgId', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', 'M', 1, 0, 0, 'Max35Text', ''),
  ('711', 4, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', 'M', 1, 0, 0, 'ISODateTime', ''),
  ('711', 5, '<InstgPty>', '', '发起参与机构', 1, 3, '', '', '', '', 0, 0, 0, '', ''),
  ('711', 6, 'InstgDrctPty', '', '发起直接参与机构', 0, 4, '', '1', 'ccpc发起行', 'M', 1, 0, 0, 'Max14Text', ''),
  ('711', 7, 'InstgPty', '', '发起参与机构', 0, 4, '', '1', 'ccpc发起行', 'M', 1, 0, 0, 'Max14Text', ''),
  ('711', 8, '</InstgPty>', '', '发起参与机构', 1, 3, '', '', '', '', 0, 0, 0, '', ''),
  ('711', 9, '<InstdPty>', '', '接收参与机构', 1, 3, '', '', '', '', 0, 0, 0, '', ''),
  ('711', 10, 'InstdDrctPty', 'InstgDrctPty', '接收直接参与机构', 0, 4, '', '', '', 'M', 1, 0, 0, 'Max14Text', ''),
  ('711', 11, 'InstdPty', 'InstgPty', '接收参与机构', 0, 4, '', '', '', 'M', 1, 0, 0, 'Max14Text', ''),
  ('711', 12, '</InstdPty>', '', '接收参与机构', 1, 3, '', '', '', '', 0, 0, 0, '', ''),
  ('711', 13, 'SysCd', '', '系统编号', 0, 3, 'HVPS', '', '', 'M', 1, 0, 0, 'SystemCode1', ''),
  ('711', 14, '</GrpHdr>', '', '业务头组件', 1, 2, '', '', '', '', 0, 0, 0, '', ''),
  ('711', 15, '<OrgnlGrpHdr>', '', '原报文主键组件', 1, 2, '', '', '', '', 0, 0, 0, '', ''),
  ('711', 16, 'OrgnlMsgId', '', '原报文标识号', 0, 3, '', '', '', 'M', 1, 0, 0, 'Max35Text', ''),
  ('711', 17, 'OrgnlInstgPty', 'InstgPty', '原发起参与机构', 0, 3, '', '', '', 'M', 1, 0, 0, 'Max14Text', ''),
  ('711', 18, 'OrgnlMT', '', '原报文类型', 0, 3, '', '', '', 'M', 1, 0, 0, 'Max35Text', ''),
  ('711', 19, '</OrgnlGrpHdr>', '', '原报文主键组件', 1, 2, '', '', '', '', 0, 0, 0, '', ''),
  ('711', 20, '<SummryFileInf>', '', '汇总核对信息', 1, 2, '', '', '', '', 0, 0, 0, '', ''),
  ('711', 21, 'ChckDt', '', '对账日期', 0, 3, '', '', '', 'M', 1, 0, 0, 'ISODate', ''),
  ('711', 22, 'TtlPmt', '', '支付业务总笔数', 0, 3, '0', '', '', 'M', 1, 0, 0, 'Max8NumericText', ''),
  ('711', 23, '<ChckPmtInfDtls>', '', '支付业务核对明细', 1, 3, '', '', '', '', 0, 1, 0, '', '2'),
  ('711', 24, 'MT', '', '报文类型', 0, 4, '', '', '', 'M', 1, 1, 0, 'Max35Text', '1'),
  ('711', 25, 'TxTpCd', '', '业务类型编码', 0, 4, '', '', '', 'M', 1, 1, 0, 'Max6Text', '1'),
  ('711', 26, 'SndgNbOfTxs', '', '往账笔数', 0, 4, '', '', '', 'M', 1, 1, 0, 'Max8NumericText', '1'),
  ('711', 27, 'SndgCtrlSum', '', '往账金额', 0, 4, '', '', '', 'M', 1, 1, 0, 'SummaryAmountText', '1'),
  ('711', 28, 'RcvgNbOfTxs', '', '来账笔数', 0, 4, '', '', '', 'M', 1, 1, 0, 'Max8NumericText', '1'),
  ('711', 29, 'RcvgCtrlSum', '', '来账金额', 0, 4, '', '', '', 'M', 1, 1, 0, 'SummaryAmountText', '1'),
  ('711', 30, 'PrcSts', '', '处理状态', 0, 4, '', '', '', 'M', 1, 1, 0, 'ProcessCode1', '1'),
  ('711', 31, '</ChckPmtInfDtls>', '', '支付业务核对明细', 1, 3, '', '', '', '', 0, 1, 0, '', '1'),
  ('711', 32, 'TtlMsg', '', '信息业务总笔数', 0, 3, '0', '', '', 'M', 1, 0, 0, 'Max8NumericText', ''),
  ('711', 33, '<ChckMsg>', '', '信息业务核对明细', 1, 3, '', '', '', '', 0, 2, 0, '', '3'),
  ('711', 34, 'MT', '', '报文类型', 0, 4, '', '', '', 'M', 1, 2, 0, 'Max35Text', '1'),
  ('711', 35, 'TxTpCd', '', '业务类型编码', 0, 4, '', '', '', 'M', 1, 2, 0, 'Max6Text', '1'),
  ('711', 36, 'SndgNbOfTxs', '', '往账笔数', 0, 4, '', '', '', 'M', 1, 2, 0, 'Max8NumericText', '1'),
  ('711', 37, 'RcvgNbOfTxs', '', '来账笔数', 0, 4, '', '', '', 'M', 1, 2, 0, 'Max8NumericText', '1'),
  ('711', 38, 'PrcSts', '', '处理状态', 0, 4, '', '', '', 'M', 1, 2, 0, 'ProcessCode1', '1'),
  ('711', 39, '</ChckMsg>', '', '信息业务核对明细', 1, 3, '', '', '', '', 0, 2, 0, '', '1'),
  ('711', 40, '</SummryFileInf>', '', '汇总核对信息', 1, 2, '', '', '', '', 0, 0, 0, '', ''),
  ('711', 41, '</SummryFile>', '', 'SummryFile', 1, 1, '', '', '', '', 0, 0, 0, '', '');

-- 715 大额业务下载应答报文
insert into ibpsDetail (IbpsType, 顺序, Tag, oldtag, 要素名称, Kind, Indent, 默认值, 特殊标记, 特殊标记参数, 是否强制项, DisplayFlag, ListGroup, ChildListGroup, Xml类型, 循环体) values
  ('715', 1, '<TxDwnldgRspn>', '', 'TxDwnldgRspn', 1, 1, '', '', '', '', 0, 0, 0, '', ''),
  ('715', 2, '<GrpHdr>', '', '业务头组件', 1, 2, '', '', '', '', 0, 0, 0, '', ''),
  ('715', 3, 'MsgId', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', 'M', 1, 0, 0, 'Max35Text', ''),
  ('715', 4, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', 'M', 1, 0, 0, 'ISODateTime', ''),
  ('715', 5, '<InstgPty>', '', '发起参与机构', 1, 3, '', '', '', '', 0, 0, 0, '', ''),
  ('715', 6, 'InstgDrctPty', '', '发起直接参与机构', 0, 4, '', '1', 'ccpc发起行', 'M', 1, 0, 0, 'Max14Text', ''),
  ('715', 7, 'InstgPty', '', '发起参与机构', 0, 4, '', '1', 'ccpc发起行', 'M', 1, 0, 0, 'Max14Text', ''),
  ('715', 8, '</InstgPty>', '', '发起参与机构', 1, 3, '', '', '', '', 0, 0, 0, '', ''),
  ('715', 9, '<InstdPty>', '', '接收参与机构', 1, 3, '', '', '', '', 0, 0, 0, '', ''),
  ('715', 10, 'InstdDrctPty', '6', '接收直接参与机构', 0, 4, '', '', '', 'M', 1, 0, 0, 'Max14Text', ''),
  ('715', 11, 'InstdPty', '7', '接收参与机构', 0, 4, '', '', '', 'M', 1, 0, 0, 'Max14Text', ''),
  ('715', 12, '</InstdPty>', '', '接收参与机构', 1, 3, '', '', '', '', 0, 0, 0, '', ''),
  ('715', 13, 'SysCd', '', '系统编号', 0, 3, 'HVPS', '', '', 'M', 1, 0, 0, 'SystemCode1', ''),
  ('715', 14, '</GrpHdr>', '', '业务头组件', 1, 2, '', '', '', '', 0, 0, 0, '', ''),
  ('715', 15, '<OrgnlGrpHdr>', '', '原报文主键组件', 1, 2, '', '', '', '', 0, 0, 0, '', ''),
  ('715', 16, 'OrgnlMsgId', '', '原报文标识号', 0, 3, '', '', '', 'M', 1, 0, 0, 'Max35Text', ''),
  ('715', 17, 'OrgnlInstgPty', '7', '原发起参与机构', 0, 3, '', '', '', 'M', 1, 0, 0, 'Max14Text', ''),
  ('715', 18, 'OrgnlMT', '', '原报文类型', 0, 3, '', '', '', 'M', 1, 0, 0, 'Max35Text', ''),
  ('715', 19, '</OrgnlGrpHdr>', '', '原报文主键组件', 1, 2, '', '', '', '', 0, 0, 0, '', ''),
  ('715', 20, '<TxDwnldgRspnInf>', '', '下载应答信息', 1, 2, '', '', '', '', 0, 0, 0, '', ''),
  ('715', 21, '<NPCPrcInf>', '', 'NPC信息组件', 1, 3, '', '', '', '', 0, 0, 0, '', ''),
  ('715', 22, 'PrcSts', '', 'NPC处理状态', 0, 4, 'PR04', '', '', 'M', 1, 0, 0, 'Max4Text', ''),
  ('715', 23, 'PrcCd', '', 'NPC处理码', 0, 4, 'CI000000', '', '', 'M', 1, 0, 0, 'Max8Text', ''),
  ('715', 24, '</NPCPrcInf>', '', 'NPC信息组件', 1, 3, '', '', '', '', 0, 0, 0, '', ''),
  ('715', 25, '<OrgnlMsgCntt>', '', '原报文内容', 1, 3, '', '', '', '', 0, 0, 0, '', ''),
  ('715', 26, 'Cntt', '', '报文内容', 0, 4, '', '', '', 'M', 1, 0, 0, 'xs:string', ''),
  ('715', 27, 'PrcSts', '', '原报文处理状态', 0, 4, 'PR04', '', '', 'M', 1, 0, 0, 'ProcessCode1', ''),
  ('715', 28, '</OrgnlMsgCntt>', '', '原报文内容', 1, 3, '', '', '', '', 0, 0, 0, '', ''),
  ('715', 29, '</TxDwnldgRspnInf>', '', '下载应答信息', 1, 2, '', '', '', '', 0, 0, 0, '', ''),
  ('715', 30, '</TxDwnldgRspn>', '', 'TxDwnldgRspn', 1, 1, '', '', '', '', 0, 0, 0, '', '');
