-- ccms.900.001.02 通用处理确认报文, the answer of the central side to a
-- business message. ListGroup 1 holds the rejection rows, ListGroup 2 the
-- netting rows; a forwarding 900 leaves out group 1, a rejecting one group 2.
-- PrcSts, PrcCd, OrgnlMsgId, OrgnlInstgPty, OrgnlMT and SysCd are filled from
-- the received message and the receipt settings.
-- 900 for business messages.
insert into ibpsReturn (ibpstype, 顺序, TAG, 要素名称, KIND, indent, 默认值, 特殊标记, 特殊标记参数, ListGroup) values
  ('900', 1, '<CmonConf>', '通用处理确认报文', 1, 1, '', '', '', 0),
  ('900', 2, '<GrpHdr>', '业务头组件', 1, 2, '', '', '', 0),
  ('900', 3, 'MsgId', '报文标识号', 0, 3, '', '8', '回执报文标识号序号', 0),
  ('900', 4, 'CreDtTm', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', 0),
  ('900', 5, '<InstgPty>', '<InstgPty>', 1, 3, '', '', '', 0),
  ('900', 6, 'InstgDrctPty', '发起直接参与机构', 0, 4, '', '1', 'ccpc发起行', 0),
  ('900', 7, 'InstgPty', '发起参与机构', 0, 4, '', '1', 'ccpc发起行', 0),
  ('900', 8, '</InstgPty>', '</InstgPty>', 1, 3, '', '', '', 0),
  ('900', 9, '<InstdPty>', '<InstdPty>', 1, 3, '', '', '', 0),
  ('900', 10, 'InstdDrctPty', '接收直接参与机构', 0, 4, '', '1', '参与者行号', 0),
  ('900', 11, 'InstdPty', '接收参与机构', 0, 4, '', '1', '参与者行号', 0),
  ('900', 12, '</InstdPty>', '</InstdPty>', 1, 3, '', '', '', 0),
  ('900', 13, 'SysCd', '系统编号', 0, 3, '', '', '', 0),
  ('900', 14, '</GrpHdr>', '业务头组件', 1, 2, '', '', '', 0),
  ('900', 15, '<OrgnlGrpHdr>', '原报文主键组件', 1, 2, '', '', '', 0),
  ('900', 16, 'OrgnlMsgId', '原报文标识号', 0, 3, '', '', '', 0),
  ('900', 17, 'OrgnlInstgPty', '原发起参与机构', 0, 3, '', '', '', 0),
  ('900', 18, 'OrgnlMT', '原报文类型', 0, 3, '', '', '', 0),
  ('900', 19, '</OrgnlGrpHdr>', '原报文主键组件', 1, 2, '', '', '', 0),
  ('900', 20, '<CmonConfInf>', '<CmonConfInf>', 1, 2, '', '', '', 0),
  ('900', 21, 'PrcSts', 'NPC处理状态', 0, 3, '', '', '', 0),
  ('900', 22, 'PrcCd', 'NPC处理码', 0, 3, '', '', '', 0),
  ('900', 23, 'RjctInf', 'NPC拒绝信息', 0, 3, '业务处理失败', '', '', 1),
  ('900', 24, 'PrcDt', '处理日期', 0, 3, '', 't', 'yyyy-mm-dd', 0),
  ('900', 25, 'NetgRnd', '轧差场次', 0, 3, '', '1', '轧差场次', 2),
  ('900', 26, '</CmonConfInf>', '</CmonConfInf>', 1, 2, '', '', '', 0),
  ('900', 27, '</CmonConf>', '通用处理确认报文', 1, 1, '', '', '', 0);

-- 900 for 143, 151 and 153 (template '333').
insert into ibpsReturn (ibpstype, 顺序, TAG, 要素名称, KIND, indent, 默认值, 特殊标记, 特殊标记参数, ListGroup) values
  ('333', 1, '<CmonConf>', '通用处理确认报文', 1, 1, '', '', '', 0),
  ('333', 2, '<GrpHdr>', '业务头组件', 1, 2, '', '', '', 0),
  ('333', 3, 'MsgId', '报文标识号', 0, 3, '', '8', '回执报文标识号序号', 0),
  ('333', 4, 'CreDtTm', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', 0),
  ('333', 5, '<InstgPty>', '<InstgPty>', 1, 3, '', '', '', 0),
  ('333', 6, 'InstgDrctPty', '发起直接参与机构', 0, 4, '', '1', 'ccpc发起行', 0),
  ('333', 7, 'InstgPty', '发起参与机构', 0, 4, '', '1', 'ccpc发起行', 0),
  ('333', 8, '</InstgPty>', '</InstgPty>', 1, 3, '', '', '', 0),
  ('333', 9, '<InstdPty>', '<InstdPty>', 1, 3, '', '', '', 0),
  ('333', 10, 'InstdDrctPty', '接收直接参与机构', 0, 4, '', '1', '参与者行号', 0),
  ('333', 11, 'InstdPty', '接收参与机构', 0, 4, '', '1', '参与者行号', 0),
  ('333', 12, '</InstdPty>', '</InstdPty>', 1, 3, '', '', '', 0),
  ('333', 13, 'SysCd', '系统编号', 0, 3, '', '', '', 0),
  ('333', 14, '</GrpHdr>', '业务头组件', 1, 2, '', '', '', 0),
  ('333', 15, '<OrgnlGrpHdr>', '原报文主键组件', 1, 2, '', '', '', 0),
  ('333', 16, 'OrgnlMsgId', '原报文标识号', 0, 3, '', '', '', 0),
  ('333', 17, 'OrgnlInstgPty', '原发起参与机构', 0, 3, '', '', '', 0),
  ('333', 18, 'OrgnlMT', '原报文类型', 0, 3, '', '', '', 0),
  ('333', 19, '</OrgnlGrpHdr>', '原报文主键组件', 1, 2, '', '', '', 0),
  ('333', 20, '<CmonConfInf>', '<CmonConfInf>', 1, 2, '', '', '', 0),
  ('333', 21, 'PrcSts', 'NPC处理状态', 0, 3, '', '', '', 0),
  ('333', 22, 'PrcCd', 'NPC处理码', 0, 3, '', '', '', 0),
  ('333', 23, 'RjctInf', 'NPC拒绝信息', 0, 3, '业务处理失败', '', '', 1),
  ('333', 24, 'PrcDt', '处理日期', 0, 3, '', '', '', 0),
  ('333', 25, '</CmonConfInf>', '</CmonConfInf>', 1, 2, '', '', '', 0),
  ('333', 26, '</CmonConf>', '通用处理确认报文', 1, 1, '', '', '', 0);
